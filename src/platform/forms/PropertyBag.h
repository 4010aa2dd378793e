#pragma once
// The stored properties of a user control, as a form keeps them with its
// design: named values, names matched without regard to case. Pictures are
// stored as complete image files.

#include "platform/graphics/Picture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace platform {

class PropertyBag {
public:
    // The value stored under `name`, or `fallback` when there is none.
    QVariant ReadProperty(const QString& name, const QVariant& fallback = {}) const;
    // Stores `value`; a value equal to `fallback` is not stored (and removes
    // an earlier entry), as the default needs no room.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& fallback = {});

    Picture readPicture(const QString& name) const;
    void writePicture(const QString& name, const Picture& picture);

    bool contains(const QString& name) const;
    // Entries in the order written.
    QStringList names() const;

private:
    qsizetype indexOf(const QString& name) const;
    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace platform
