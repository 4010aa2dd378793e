#pragma once
// The rich text box as assistive tools read it: the program's own accessible
// text over its document, with the misspelt words reported as such
// ("invalid:spelling"), so that a screen reader can say which words the
// red underlines mark.

#include "platform/accessibletext/AccessibleText.h"
#include "platform/richtextbox/RichTextBox.h"

namespace platform {


class RichTextAccess : public DocumentTextAccess {
public:
    explicit RichTextAccess(RichTextBox* box);
    std::vector<int> runStarts() const override;
    QString attributesAt(int offset) const override;

private:
    using Spans = QList<RichTextBox::TextSpan>;
    QString attributesAt(int offset, const Spans& misspelt) const;

    QPointer<RichTextBox> m_box;
};

// Gives the box its accessible text; called as the box is made.
void giveRichTextAccess(RichTextBox* box);

} // namespace platform
