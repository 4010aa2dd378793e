#pragma once
// A plain window standing in for a page that is still being written (the
// dream journal).

#include "platform/forms/Form.h"

namespace pages {

class PlaceholderPage : public platform::Form {
    Q_OBJECT
public:
    PlaceholderPage(QString name, QString title, QString text);

protected:
    platform::FormDesign design() const override;
    void createControls(platform::FormWindow& window) override;

private:
    QString m_title;
    QString m_text;
};

} // namespace pages
