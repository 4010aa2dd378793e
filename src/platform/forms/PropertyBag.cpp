/*
 * Keeps named values in a list, in the order they were first written, and finds them by a linear,
 * case-insensitive scan. A value equal to its default is dropped rather than stored. Pictures are
 * stored as byte arrays holding an image file.
 */
#include "platform/forms/PropertyBag.h"

#include <QBuffer>

namespace platform {

// Returns the first entry whose name matches without regard to case, or -1 when none does.
qsizetype PropertyBag::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& fallback) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? fallback : m_entries[i].second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& fallback)
{
    const qsizetype i = indexOf(name);
    // Writing "Width" = 0 with fallback 0 removes any stored Width entry, so ReadProperty then
    // answers the reader's own fallback.
    if (value == fallback) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({name, value});
}

Picture PropertyBag::readPicture(const QString& name) const
{
    const QVariant v = ReadProperty(name);
    return v.isValid() ? Picture::fromFile(v.toByteArray()) : Picture();
}

void PropertyBag::writePicture(const QString& name, const Picture& picture)
{
    if (picture.isNull()) {
        // A null picture removes the entry, because the invalid value equals the invalid fallback.
        WriteProperty(name, QVariant(), QVariant());
        return;
    }
    QByteArray bytes = picture.fileBytes();
    // A picture with no file bytes of its own is encoded as PNG so it can still be stored.
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.image().save(&buffer, "PNG");
    }
    WriteProperty(name, bytes, QVariant());
}

bool PropertyBag::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

QStringList PropertyBag::names() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

} // namespace platform
