#include "platform/richtextbox/RichTextAccess.h"

#include "platform/richtextbox/RichTextBox.h"

#include <algorithm>

namespace platform {

RichTextAccess::RichTextAccess(RichTextBox* box) : DocumentTextAccess(box), m_box(box) {}

bool RichTextAccess::misspeltAt(int offset) const
{
    if (!m_box)
        return false;
    const QList<RichTextBox::TextSpan> spans = m_box->MisspeltSpans();
    return std::any_of(spans.begin(), spans.end(), [offset](const RichTextBox::TextSpan& s) {
        return offset >= s.start && offset < s.start + s.length;
    });
}

QString RichTextAccess::attributesAt(int offset) const
{
    QString a = DocumentTextAccess::attributesAt(offset);
    if (misspeltAt(offset))
        a += QStringLiteral("invalid:spelling;");
    return a;
}

std::vector<int> RichTextAccess::runStarts() const
{
    std::vector<int> starts = DocumentTextAccess::runStarts();
    if (!m_box)
        return starts;
    const int length = text().size();
    for (const RichTextBox::TextSpan& s : m_box->MisspeltSpans()) {
        if (s.length <= 0 || s.start < 0 || s.start >= length)
            continue;
        starts.push_back(s.start);
        if (s.start + s.length < length)
            starts.push_back(s.start + s.length);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // A run breaks only where what is read changes.
    std::vector<int> runs;
    QString previous;
    for (int start : starts) {
        const QString here = attributesAt(start);
        if (runs.empty() || here != previous)
            runs.push_back(start);
        previous = here;
    }
    return runs;
}

void giveRichTextAccess(RichTextBox* box)
{
    giveAccessibleText(box, [](QWidget* w) { return std::make_unique<RichTextAccess>(static_cast<RichTextBox*>(w)); });
}

} // namespace platform
