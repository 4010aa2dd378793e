/*
 * Shows a fixed-size, non-resizable window centred on the screen, with the given title and one
 * Arial 11 label holding the given text.
 */
#include "pages/PlaceholderPage.h"

#include "platform/forms/Controls.h"

namespace pages {

using namespace platform;

PlaceholderPage::PlaceholderPage(QString name, QString title, QString text)
    : Form(std::move(name)), m_title(std::move(title)), m_text(std::move(text))
{
}

FormDesign PlaceholderPage::design() const
{
    FormDesign d;
    d.caption = m_title;
    d.width = 6000;
    d.height = 2400;
    d.resizable = false;
    d.maxButton = false;
    d.startUpPosition = StartUpPosition::CenterScreen;
    d.backColor = kButtonFaceColour;
    return d;
}

void PlaceholderPage::createControls(FormWindow& w)
{
    FontSettings font;
    font.name = QStringLiteral("Arial");
    font.size = 11;
    auto* label = new Label(&w, font, false, true, true);
    // The label is 300 twips in from the left and top of the 6000 by 2400 window, and at 5400 wide
    // it ends 300 twips short of the right edge.
    label->Move(300, 300, 5400, 1500);
    label->setCaption(m_text);
}

} // namespace pages
