#include "widgets/messagebar/MessageBar.h"

#include "platform/forms/AccessibleRole.h"
#include "platform/accessibletext/Announce.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace widgets {

using namespace platform;

MessageBar::MessageBar(QWidget* parent)
    : QFrame(parent), m_icon(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("MessageBar"));
    giveAccessibleRole(this, QAccessible::AlertMessage);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    // The colours of a tool tip: a note, apart from the text below it.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    setPalette(p);
    setFocusPolicy(Qt::NoFocus);

    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    m_icon->setAlignment(Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    m_buttons = new QHBoxLayout;
    row->addLayout(m_buttons);
    hide();
}

// The buttons are kept and reused: Show may be called by a handler of one
// of them, while that button is still at work.
void MessageBar::Show(const QString& text, const QStringList& choices)
{
    m_text->setText(text);
    setAccessibleName(text);
    m_count = int(choices.size());
    for (int index = 0; index < m_count; ++index) {
        if (index == int(m_choices.size())) {
            auto* button = new QPushButton(this);
            // Clicked or reached by its access key only: Space or Enter
            // typed in the text must never press it.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, index] { emit ButtonClick(index); });
            m_buttons->addWidget(button, 0, Qt::AlignVCenter);
            m_choices.push_back(button);
        }
        m_choices[std::size_t(index)]->setText(choices.at(index));
        m_choices[std::size_t(index)]->show();
    }
    for (std::size_t index = std::size_t(m_count); index < m_choices.size(); ++index)
        m_choices[index]->hide();
    show();
    updateGeometry();
    // Orca speaks a notification as it shows, whatever has the focus; an
    // alert's appearing it leaves unsaid.
    announce(this, m_text->text());
}

QString MessageBar::Text() const
{
    return m_text->text();
}

QStringList MessageBar::Choices() const
{
    QStringList out;
    for (int index = 0; index < m_count; ++index)
        out << m_choices[std::size_t(index)]->text();
    return out;
}

QAbstractButton* MessageBar::Choice(int index) const
{
    return index >= 0 && index < m_count ? m_choices[std::size_t(index)] : nullptr;
}

int MessageBar::heightForWidth(int width) const
{
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

} // namespace widgets
