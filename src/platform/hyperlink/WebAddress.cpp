/*
 * Checks and opens web addresses. Both functions parse the trimmed text in strict mode, so the
 * address that is checked is the one that is opened. openWebAddress throws RuntimeError when the
 * check fails or the desktop service reports failure.
 */
#include "platform/hyperlink/WebAddress.h"

#include "platform/RuntimeError.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

QUrl parsed(const QString& address)
{
    return QUrl(address.trimmed(), QUrl::StrictMode);
}

} // namespace

bool isWebAddress(const QString& address)
{
    const QUrl url = parsed(address);
    // An address without a host, such as "http:foo", is refused.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void openWebAddress(const QString& address)
{
    if (!isWebAddress(address))
        throw RuntimeError(QStringLiteral("The link \"%1\"").arg(address),
                           QStringLiteral("it is not a web address (only addresses that begin with http:// or "
                                          "https:// are opened), so it was not opened"));
    // The address is parsed again, so the trimmed form is what gets opened.
    if (!QDesktopServices::openUrl(parsed(address)))
        throw RuntimeError(QStringLiteral("The link \"%1\"").arg(address),
                           QStringLiteral("no web browser could be started to show it"));
}

} // namespace platform
