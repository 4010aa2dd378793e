#include "platform/statusbar/ClockText.h"

#include <QRegularExpression>

namespace platform {

QString dateText(const QDate& date, const QLocale& locale)
{
    // Short dates carry the whole year, as the desktop's short date does.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

namespace {

// The locale's short time without seconds (with the separator before
// them) and without a time zone, which some short formats carry. Quoted
// literal text stays as it is.
QString hoursAndMinutes(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u's' || c == u't')) {
            // Drop the separator written just before the seconds or zone.
            while (!result.isEmpty() && (result.back() == u':' || result.back() == u'.' || result.back() == u' '))
                result.chop(1);
            while (i + 1 < format.size() && format[i + 1] == c)
                ++i;
            continue;
        }
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString timeText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, hoursAndMinutes(locale));
}

bool timeShowsSeconds(const QLocale& locale)
{
    return hoursAndMinutes(locale).contains(u's');
}

int msUntilNextChange(const QTime& now, bool showsSeconds)
{
    const int msOfDay = now.msecsSinceStartOfDay();
    const int unit = showsSeconds ? 1000 : 60000;
    return unit - msOfDay % unit + kClockMarginMs;
}

} // namespace platform
