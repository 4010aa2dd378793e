/*
 * Adds spelling information to a RichTextBox's accessible text. The attributes at an offset gain
 * "invalid:spelling;" inside a misspelt span. Run starts gain the edges of misspelt spans, then
 * keep only the places where the attribute text changes. With no box, the spans are empty.
 */
#include "platform/richtextbox/RichTextAccess.h"

#include "platform/richtextbox/RichTextBox.h"

#include <algorithm>

namespace platform {

RichTextAccess::RichTextAccess(RichTextBox* box) : DocumentTextAccess(box), m_box(box) {}

// The misspelt words are asked for once per call from outside: finding them
// walks the whole document.
QString RichTextAccess::attributesAt(int offset, const Spans& misspelt) const
{
    QString a = DocumentTextAccess::attributesAt(offset);
    // Spans are half-open, so offset start + length lies outside.
    const bool inside = std::any_of(misspelt.begin(), misspelt.end(), [offset](const RichTextBox::TextSpan& s) {
        return offset >= s.start && offset < s.start + s.length;
    });
    if (inside)
        a += QStringLiteral("invalid:spelling;");
    return a;
}

QString RichTextAccess::attributesAt(int offset) const
{
    // With no box, the offset is treated as outside every span.
    return attributesAt(offset, m_box ? m_box->MisspeltSpans() : Spans{});
}

std::vector<int> RichTextAccess::runStarts() const
{
    std::vector<int> starts = DocumentTextAccess::runStarts();
    if (!m_box)
        return starts;
    const int length = text().size();
    const Spans misspelt = m_box->MisspeltSpans();
    for (const RichTextBox::TextSpan& s : misspelt) {
        // Spans that are empty, negative or start past the text are skipped; an end at the text's
        // length adds no start.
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
    // Example: base starts {0}, a misspelt span at 3 of length 4, text length 10 gives {0,3,7},
    // and all three are kept because the attributes change at 3 and again at 7. A base start at 5
    // inside the span with unchanged formatting would be dropped.
    for (int start : starts) {
        const QString here = attributesAt(start, misspelt);
        if (runs.empty() || here != previous)
            runs.push_back(start);
        previous = here;
    }
    return runs;
}

void giveRichTextAccess(RichTextBox* box)
{
    // The widget handed in is cast to RichTextBox.
    giveAccessibleText(box, [](QWidget* w) { return std::make_unique<RichTextAccess>(static_cast<RichTextBox*>(w)); });
}

} // namespace platform
