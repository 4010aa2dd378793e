#include "journal/JournalTexts.h"

namespace journal {

QString captionFor(const QString& fileName)
{
    return fileName + kCaptionSuffix;
}

QString FileFilter::joined() const
{
    return entry1 + u'|' + entry2 + u'|' + entry3 + u'|' + entry4;
}

FileFilter openAndSaveFilter()
{
    return {QStringLiteral("Text Documents (*.txt)|*.txt"), QStringLiteral("Document Files (*.doc)|*.doc"),
            QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), QStringLiteral("All Files (*.*)|*.*")};
}

FileFilter saveAsFilter()
{
    FileFilter f = openAndSaveFilter();
    f.entry3 = QStringLiteral("Rich Text Format (*.rtf);|*.rtf");
    return f;
}

QString closePrompt()
{
    return QStringLiteral("The text in the untitled file has changed.") + QStringLiteral("\r\n")
        + QStringLiteral("Do you want to save the") + QStringLiteral(" changes ?");
}

// Example: for " 12.5pt" the scan skips the blank, reads 12, the point and 5, stops at p, and
// converts "12.5".
double leadingNumber(const QString& text)
{
    qsizetype at = 0;
    const qsizetype n = text.size();
    while (at < n && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    auto digits = [&] {
        const qsizetype from = at;
        while (at < n && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at > from;
    };
    if (at < n && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    bool any = digits();
    if (at < n && text[at] == u'.') {
        ++at;
        any = digits() || any;
    }
    if (!any)
        return 0;
    qsizetype end = at;
    // An exponent counts only when digits follow it.
    if (at < n && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < n && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        // For "3e" or "3e+", end stays just after the 3, so the result is 3.
        if (digits())
            end = at;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok ? value : 0;
}

QString sizeText(double points)
{
    // 'g' with six significant digits drops trailing zeros: 10.5 gives "10.5" and 8.0 gives "8".
    return QString::number(points, 'g', 6);
}

} // namespace journal
