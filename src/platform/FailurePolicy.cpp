/*
 * Runs event handlers so that a RuntimeError or any other std::exception ends in a message to the
 * user instead of leaving the handler. The message goes to the reporter given to
 * setFailureReporter when one is set, otherwise to a modal warning box over the context's window.
 */
#include "platform/FailurePolicy.h"

#include "platform/PlainDialog.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace platform {

namespace {

FailureReporter& reporter()
{
    // A function-local static, so the reporter exists before its first use from any handler.
    static FailureReporter fn;
    return fn;
}

void report(QWidget* context, const QString& message)
{
    if (reporter()) {
        reporter()(context, message);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QObject::tr("Dream Dictionary"),
                    QObject::tr("Something went wrong, and the last action was not completed.\n\n%1\n\n"
                                "The program keeps running.")
                        .arg(message),
                    QMessageBox::Ok, context ? context->window() : nullptr);
    giveCloseBoxOnly(box);
    box.exec();
}

} // namespace

void setFailureReporter(FailureReporter fn)
{
    reporter() = std::move(fn);
}

void dispatchEvent(QWidget* context, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& e) {
        report(context, e.message());
    } catch (const std::exception& e) {
        report(context, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace platform
