#include "RichTextBox.h"

#include "RichTextAccess.h"

#include "CodePages.h"
#include "Events.h"
#include "FormatProperties.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "RuntimeError.h"
#include "Services.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPrinter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <memory>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {
namespace {

// Larger files are refused rather than read into memory whole.
constexpr qint64 kMaxFileSize = qint64(256) << 20;
constexpr double kMaxPointSize = 1638;
constexpr double kTwipsPerInch = 1440;
// White paper round the printed text on every side: 2 cm.
constexpr double kPrintMarginInches = 2 / 2.54;

QString plainText(QString s)
{
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar::LineSeparator, u'\n');
    s.replace(QChar::Nbsp, u' ');
    return s;
}

QString decodePlainText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    rtf::windows1252().append(bytes.constData(), bytes.size(), text);
    return text;
}

int toPixels(int twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// Makes sure the rename of a saved file is on disk too.
void syncFolder(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the file itself is complete and renamed; nothing more we can do
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS;
    const int error = errno;
    ::close(fd);
    if (failed) {
        throw RuntimeError(filePath, QStringLiteral("the file was saved, but its folder could not be flushed to disk (%1)")
                                         .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
}

// Writes all of `bytes` to `fd`; returns 0, or the error code of the write
// that failed. (Qt's own write loses the code when a write stops part-way,
// as on a drive that fills up.)
int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// Why a file could not be saved, in the user's words, from what its folder
// and drive show now; empty when they show nothing wrong. The system's own
// reason is often no help here: a write that fills the drive half-way
// reports no error code at all.
QString whyNotSaved(const QString& filePath, qint64 bytesNeeded)
{
    const QFileInfo file(filePath);
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a file").arg(filePath);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return QStringLiteral("the folder %1 does not exist; it may have been removed or renamed, or its drive "
                              "taken out")
            .arg(folder);
    if (!folderInfo.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder);
    const QByteArray native = QFile::encodeName(folder);
    struct statvfs drive {};
    if (::statvfs(native.constData(), &drive) == 0) {
        if (drive.f_flag & ST_RDONLY)
            return QStringLiteral("the folder is on a read-only drive");
        const auto freeBytes = static_cast<unsigned long long>(drive.f_bavail) * drive.f_frsize;
        if (static_cast<unsigned long long>(bytesNeeded) > freeBytes) {
            return QStringLiteral("the drive is full: the file needs %1 KB and only %2 KB are free")
                .arg((bytesNeeded + 1023) / 1024)
                .arg(freeBytes / 1024);
        }
    }
    if (::access(native.constData(), W_OK | X_OK) != 0 && errno == EACCES)
        return QStringLiteral("you may not write in this folder");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the file is read-only");
    return {};
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setUndoRedoEnabled(true);
    giveRichTextAccess(this);
    // textChanged follows the document that LoadFile swaps in.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_dataChanged = true;
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::checkSelectionChange);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::checkSelectionChange);
}

void RichTextBox::checkSelectionChange()
{
    if (m_replacing)
        return;
    const QTextCursor c = textCursor();
    if (c.anchor() == m_lastAnchor && c.position() == m_lastPosition)
        return;
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

// New content under the caret is a new selection even where the caret's
// position is the same number as before: its formatting is the new text's.
void RichTextBox::contentReplaced()
{
    const QTextCursor c = textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
    emit SelChange();
}

// --- Text and selection ---------------------------------------------------

QString RichTextBox::Text() const
{
    return toPlainText();
}

// The new text takes the box's default font and nothing else: what the
// caret had before does not carry over (QTextEdit::setPlainText would give
// all of it the caret's old formatting).
void RichTextBox::SetText(const QString& text)
{
    {
        const QScopedValueRollback replacing(m_replacing, true);
        document()->setPlainText(text);
        setTextCursor(QTextCursor(document()));
        setCurrentCharFormat(QTextCharFormat());
    }
    contentReplaced();
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::SetSelStart(int start)
{
    if (start < 0)
        throw RuntimeError(QStringLiteral("SelStart"), QStringLiteral("a position cannot be negative"));
    QTextCursor c = textCursor();
    c.setPosition(std::min(start, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SetSelLength(int length)
{
    if (length < 0)
        throw RuntimeError(QStringLiteral("SelLength"), QStringLiteral("a length cannot be negative"));
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = static_cast<int>(std::min<qint64>(qint64(start) + length, document()->characterCount() - 1));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    return plainText(textCursor().selectedText());
}

void RichTextBox::SetSelText(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    QTextCursor c = textCursor();
    c.insertText(normalized);
    setTextCursor(c);
}

// --- Character formatting over the selection ------------------------------

// Visits the character format of every piece of text in the selection, or
// the caret's format when nothing is selected.
template <typename Visit>
void RichTextBox::forEachSelectedFormat(Visit visit) const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    bool any = false;
    if (start < end) {
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= start || f.position() >= end)
                    continue;
                any = true;
                if (!visit(f.charFormat()))
                    return;
            }
        }
    }
    if (!any)
        visit(c.charFormat());
}

template <typename Visit>
void RichTextBox::forEachSelectedBlock(Visit visit) const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    int end = c.selectionEnd();
    // A selection that stops at the very start of a paragraph does not take it in.
    if (end > start && document()->findBlock(end).position() == end)
        --end;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        if (!visit(b))
            return;
    }
}

namespace {

// The common value of `get` over the visited formats or blocks; nullopt when
// they differ.
template <typename T, typename ForEach, typename Get>
std::optional<T> common(ForEach forEach, Get get)
{
    std::optional<T> value;
    bool mixed = false;
    forEach([&](const auto& item) {
        const T v = get(item);
        if (!value)
            value = v;
        else if (*value != v)
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

} // namespace

std::optional<bool> RichTextBox::charFlag(bool (QTextCharFormat::*get)() const) const
{
    return common<bool>([this](auto visit) { forEachSelectedFormat(visit); },
                        [get](const QTextCharFormat& f) { return (f.*get)(); });
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& format)
{
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelBold() const
{
    return common<bool>([this](auto visit) { forEachSelectedFormat(visit); },
                        [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::SetSelBold(std::optional<bool> on)
{
    if (!on)
        return;
    QTextCharFormat f;
    f.setFontWeight(*on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void RichTextBox::setCharFlag(std::optional<bool> on, void (QTextCharFormat::*set)(bool))
{
    if (!on)
        return;
    QTextCharFormat f;
    (f.*set)(*on);
    mergeSelectionFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return charFlag(&QTextCharFormat::fontItalic);
}

void RichTextBox::SetSelItalic(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontItalic);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return charFlag(&QTextCharFormat::fontUnderline);
}

void RichTextBox::SetSelUnderline(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontUnderline);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return charFlag(&QTextCharFormat::fontStrikeOut);
}

void RichTextBox::SetSelStrikeThru(std::optional<bool> on)
{
    setCharFlag(on, &QTextCharFormat::setFontStrikeOut);
}

QString RichTextBox::SelFontName() const
{
    const QString fallback = document()->defaultFont().family();
    return common<QString>([this](auto visit) { forEachSelectedFormat(visit); },
                           [&fallback](const QTextCharFormat& f) {
                               const QString family = f.fontFamilies().toStringList().value(0);
                               return family.isEmpty() ? fallback : family;
                           })
        .value_or(QString());
}

RichTextBox::CharSettings RichTextBox::SelCharSettings() const
{
    const QString fallbackFamily = document()->defaultFont().family();
    const double fallbackSize = document()->defaultFont().pointSizeF();
    // The six settings of one format, compared as a whole.
    struct Values {
        bool bold, italic, underline, strikeThru;
        QString family;
        double size;
    };
    auto valuesOf = [&](const QTextCharFormat& f) {
        const QString family = f.fontFamilies().toStringList().value(0);
        return Values{f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline(), f.fontStrikeOut(),
                      family.isEmpty() ? fallbackFamily : family,
                      f.fontPointSize() > 0 ? f.fontPointSize() : fallbackSize};
    };

    std::optional<Values> first;
    bool mixed[6] = {};
    // Returns false once every setting is mixed: nothing more can change.
    auto take = [&](const QTextCharFormat& f) {
        const Values v = valuesOf(f);
        if (!first) {
            first = v;
            return true;
        }
        mixed[0] |= v.bold != first->bold;
        mixed[1] |= v.italic != first->italic;
        mixed[2] |= v.underline != first->underline;
        mixed[3] |= v.strikeThru != first->strikeThru;
        mixed[4] |= v.family != first->family;
        mixed[5] |= v.size != first->size;
        return !std::all_of(std::begin(mixed), std::end(mixed), [](bool m) { return m; });
    };

    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    if (start < end) {
        // Each distinct format once, by its index in the document: a long
        // text has many pieces but few formats.
        const QList<QTextFormat> all = document()->allFormats();
        std::vector<int> seen;
        int last = -1;
        bool more = true;
        for (QTextBlock b = document()->findBlock(start); more && b.isValid(); b = b.next()) {
            const int blockStart = b.position();
            if (blockStart >= end)
                break;
            // A fragment's position costs a walk through the document's
            // tree: asked only in the first and the last block.
            const bool whole = blockStart >= start && blockStart + b.length() <= end;
            for (auto it = b.begin(); more && !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!whole) {
                    const int at = f.position();
                    if (at + f.length() <= start || at >= end)
                        continue;
                }
                const int index = f.charFormatIndex();
                if (index == last)
                    continue;
                last = index;
                if (std::find(seen.begin(), seen.end(), index) != seen.end())
                    continue;
                seen.push_back(index);
                if (index >= 0 && index < all.size())
                    more = take(all.at(index).toCharFormat());
            }
        }
    }
    if (!first)
        take(c.charFormat());

    CharSettings out;
    auto flag = [&](int n, bool v) { return mixed[n] ? std::nullopt : std::optional<bool>(v); };
    out.bold = flag(0, first->bold);
    out.italic = flag(1, first->italic);
    out.underline = flag(2, first->underline);
    out.strikeThru = flag(3, first->strikeThru);
    out.fontName = mixed[4] ? QString() : first->family;
    out.fontSize = mixed[5] ? 0.0 : first->size;
    return out;
}

int RichTextBox::TextLength() const
{
    return document()->characterCount() - 1;
}

void RichTextBox::SetSelFontName(const QString& family)
{
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeSelectionFormat(f);
}

double RichTextBox::SelFontSize() const
{
    const double fallback = document()->defaultFont().pointSizeF();
    return common<double>([this](auto visit) { forEachSelectedFormat(visit); },
                          [fallback](const QTextCharFormat& f) {
                              return f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
                          })
        .value_or(0.0);
}

void RichTextBox::SetSelFontSize(double points)
{
    if (points == 0)
        return;
    if (!(points > 0 && points <= kMaxPointSize)) {
        throw RuntimeError(QStringLiteral("SelFontSize"),
                           QStringLiteral("%1 is not a font size (it must be between 1 and 1638 points)").arg(points));
    }
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

std::optional<QColor> RichTextBox::SelColor() const
{
    const QColor automatic = palette().color(QPalette::Text);
    return common<QColor>([this](auto visit) { forEachSelectedFormat(visit); },
                          [&automatic](const QTextCharFormat& f) {
                              const QBrush b = f.foreground();
                              return b.style() == Qt::NoBrush ? automatic : b.color();
                          });
}

void RichTextBox::SetSelColor(std::optional<QColor> color)
{
    if (!color || !color->isValid())
        return;
    QTextCharFormat f;
    f.setForeground(*color);
    mergeSelectionFormat(f);
}

// --- Paragraph formatting over the selection ------------------------------

std::optional<int> RichTextBox::SelAlignment() const
{
    return common<int>([this](auto visit) { forEachSelectedBlock(visit); },
                       [](const QTextBlock& b) {
                           const Qt::Alignment a = b.blockFormat().alignment();
                           return (a & Qt::AlignHCenter) ? AlignCenter : (a & Qt::AlignRight) ? AlignRight : AlignLeft;
                       });
}

void RichTextBox::SetSelAlignment(std::optional<int> alignment)
{
    if (!alignment)
        return;
    switch (*alignment) {
    case AlignLeft: setAlignment(Qt::AlignLeft); break;
    case AlignRight: setAlignment(Qt::AlignRight); break;
    case AlignCenter: setAlignment(Qt::AlignHCenter); break;
    default:
        throw RuntimeError(QStringLiteral("SelAlignment"),
                           QStringLiteral("%1 is not an alignment (0 left, 1 right, 2 centre)").arg(*alignment));
    }
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return common<bool>([this](auto visit) { forEachSelectedBlock(visit); },
                        [](const QTextBlock& b) {
                            const QTextList* list = b.textList();
                            return list && rtf::isBulletStyle(list->format().style());
                        });
}

void RichTextBox::SetSelBullet(std::optional<bool> on)
{
    if (!on)
        return;
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    std::vector<QTextBlock> blocks;
    forEachSelectedBlock([&](const QTextBlock& b) {
        blocks.push_back(b);
        return true;
    });
    const double hang = rtf::kDefaultBulletIndent / rtf::kTwipsPerPixel;
    for (const QTextBlock& b : blocks) {
        QTextList* list = b.textList();
        const bool bullet = list && rtf::isBulletStyle(list->format().style());
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        if (*on && !bullet) {
            if (list)
                list->remove(b);
            // The text moves right by the hanging indent to make room for the bullet.
            f = b.blockFormat();
            f.setLeftMargin(f.leftMargin() + f.textIndent() + hang);
            f.setTextIndent(0);
            f.setProperty(rtf::BulletFirstLineIndent, -rtf::kDefaultBulletIndent);
            QTextList* neighbour = b.previous().textList();
            if (neighbour && rtf::isBulletStyle(neighbour->format().style())) {
                f.setObjectIndex(neighbour->objectIndex());
                c.setBlockFormat(f);
            } else {
                f.setObjectIndex(-1);
                c.setBlockFormat(f);
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(0);
                lf.setProperty(rtf::ListLevel, 0);
                c.createList(lf);
            }
        } else if (!*on && list) {
            list->remove(b);
            // The hanging indent stays, as a first-line outdent, until
            // ResetBulletIndent.
            f = b.blockFormat();
            if (f.hasProperty(rtf::BulletFirstLineIndent)) {
                f.setTextIndent(f.intProperty(rtf::BulletFirstLineIndent) / rtf::kTwipsPerPixel);
                f.clearProperty(rtf::BulletFirstLineIndent);
            }
            f.setObjectIndex(-1);
            c.setBlockFormat(f);
        }
    }
    edit.endEditBlock();
}

void RichTextBox::ResetBulletIndent()
{
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    std::vector<QTextBlock> blocks;
    forEachSelectedBlock([&](const QTextBlock& b) {
        blocks.push_back(b);
        return true;
    });
    for (const QTextBlock& b : blocks) {
        const QTextList* list = b.textList();
        if (list && rtf::isBulletStyle(list->format().style()))
            continue;
        QTextBlockFormat f = b.blockFormat();
        if (f.textIndent() >= 0 && !f.hasProperty(rtf::BulletFirstLineIndent))
            continue;
        f.setLeftMargin(std::max(0.0, f.leftMargin() + std::min(0.0, f.textIndent())));
        f.setTextIndent(std::max(0.0, f.textIndent()));
        f.clearProperty(rtf::BulletFirstLineIndent);
        QTextCursor(b).setBlockFormat(f);
    }
    edit.endEditBlock();
}

// --- The box itself -------------------------------------------------------

QColor RichTextBox::BackColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextBox::SetBackColor(const QColor& color)
{
    if (!color.isValid())
        throw RuntimeError(QStringLiteral("BackColor"), QStringLiteral("not a valid colour"));
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QFont RichTextBox::Font() const
{
    return document()->defaultFont();
}

void RichTextBox::SetFont(const QFont& font)
{
    setFont(font);
    document()->setDefaultFont(font);
}

void RichTextBox::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

double RichTextBox::twipsPerPixelX() const
{
    return kTwipsPerInch / logicalDpiX();
}

double RichTextBox::twipsPerPixelY() const
{
    return kTwipsPerInch / logicalDpiY();
}

int RichTextBox::Width() const
{
    return static_cast<int>(std::lround(width() * twipsPerPixelX()));
}

void RichTextBox::SetWidth(int twips)
{
    if (twips < 0)
        throw RuntimeError(QStringLiteral("Width"), QStringLiteral("a width cannot be negative (%1 twips)").arg(twips));
    resize(toPixels(twips, twipsPerPixelX()), height());
}

int RichTextBox::Height() const
{
    return static_cast<int>(std::lround(height() * twipsPerPixelY()));
}

void RichTextBox::SetHeight(int twips)
{
    if (twips < 0)
        throw RuntimeError(QStringLiteral("Height"), QStringLiteral("a height cannot be negative (%1 twips)").arg(twips));
    resize(width(), toPixels(twips, twipsPerPixelY()));
}

// --- Files and printing ---------------------------------------------------

void RichTextBox::LoadFile(const QString& path)
{
    load(path, false);
}

void RichTextBox::LoadFileKeepingText(const QString& path)
{
    load(path, true);
}

void RichTextBox::load(const QString& path, bool keepText)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw RuntimeError(path, QStringLiteral("the file does not exist"));
    if (info.isDir())
        throw RuntimeError(path, QStringLiteral("this is a folder, not a file"));
    // A named pipe or a device is refused before a byte is read: opening a
    // pipe waits for a writer, and a device may never end.
    QFile file;
    try {
        openRegularFile(file, path);
    } catch (const RuntimeError& e) {
        throw RuntimeError(path, QStringLiteral("the file could not be opened (%1)").arg(e.reason()));
    }
    if (file.size() > kMaxFileSize)
        throw RuntimeError(path, QStringLiteral("the file is too large to open (%1 MB)").arg(file.size() >> 20));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(path, QStringLiteral("the file could not be read (%1)").arg(file.errorString()));

    // The text goes into a new document that no layout watches yet, then
    // replaces the old one: built inside the laid-out document, a large
    // journal takes ten times longer.
    QTextDocument* const old = document();
    auto fresh = std::make_unique<QTextDocument>(this);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    // The box's back colour is the box's, not the file's: a background the
    // file carries is not applied.
    if (rtf::looksLikeRtf(bytes))
        rtf::read(bytes, *fresh);
    else
        fresh->setPlainText(decodePlainText(bytes));
    if (keepText) {
        QTextCursor end(fresh.get());
        end.movePosition(QTextCursor::End);
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
        end.insertFragment(QTextDocumentFragment(old));
    }
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);

    // QTextEdit deletes the document it made itself; one from an earlier
    // LoadFile is ours to delete.
    const bool oldIsOurs = old->parent() == this;
    {
        const QScopedValueRollback loading(m_loading, true);
        const QScopedValueRollback replacing(m_replacing, true);
        setDocument(fresh.release());
        if (oldIsOurs)
            delete old;
        moveCursor(QTextCursor::Start);
    }
    m_dataChanged = false;
    contentReplaced();
}

void RichTextBox::SaveFile(const QString& path)
{
    // Written out in memory first: the size tells, when the drive refuses
    // the file, whether it is for want of room.
    const QByteArray bytes = rtf::write(*document(), BackColor());
    QString failed;       // what went wrong; empty: saved
    QString systemReason; // and why, as the system tells it
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            failed = QStringLiteral("the file could not be created");
            systemReason = file.errorString();
        } else if (const int error = writeAll(file.handle(), bytes)) {
            failed = QStringLiteral("the file could not be written");
            systemReason = QString::fromLocal8Bit(std::strerror(error));
        } else if (::fsync(file.handle()) != 0) {
            failed = QStringLiteral("the file could not be flushed to disk");
            systemReason = QString::fromLocal8Bit(std::strerror(errno));
        } else if (!file.commit()) {
            failed = QStringLiteral("the file could not be saved");
            systemReason = file.errorString();
        }
        // Unless committed, the unfinished file goes away with `file`, and
        // the room it took on the drive with it.
    }
    if (!failed.isEmpty()) {
        const QString plain = whyNotSaved(path, bytes.size());
        throw RuntimeError(path, QStringLiteral("%1 (%2); %3")
                                     .arg(failed, plain.isEmpty() ? systemReason : plain,
                                          QFileInfo(path).isFile() ? QStringLiteral("the previous file is unchanged")
                                                                  : QStringLiteral("nothing was written")));
    }
    syncFolder(path);
}

namespace {

// The document followed by copies - 1 more of itself, each on a page of its
// own.
void appendCopies(QTextDocument& doc, int copies)
{
    const QTextDocumentFragment one(&doc);
    QTextCursor end(&doc);
    for (int n = 1; n < copies; ++n) {
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        const int start = end.position();
        end.insertFragment(one);
        QTextCursor first(&doc);
        first.setPosition(start);
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        first.setBlockFormat(format);
    }
}

} // namespace

void RichTextBox::SelPrint(QPrinter& printer)
{
    if (!printer.isValid())
        throw RuntimeError(QStringLiteral("Print"), QStringLiteral("the printer is not available"));
    const QTextCursor c = textCursor();
    std::unique_ptr<QTextDocument> pages;
    if (c.hasSelection()) {
        pages = std::make_unique<QTextDocument>();
        pages->setDefaultFont(document()->defaultFont());
        QTextCursor(pages.get()).insertFragment(c.selection());
    } else {
        pages.reset(document()->clone());
    }
    // Laid out as the box lays it out (screen metrics, its fonts and sizes)
    // in pages of the printer's page at the screen's resolution, which the
    // document then prints scaled to the printer. Given its pages, it adds
    // nothing to them; without, it would number every page.
    const double toScreenX = double(logicalDpiX()) / printer.logicalDpiX();
    const double toScreenY = double(logicalDpiY()) / printer.logicalDpiY();
    pages->documentLayout()->setPaintDevice(this);
    pages->setPageSize(QSizeF(printer.width() * toScreenX, printer.height() * toScreenY));
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setMargin(kPrintMarginInches * logicalDpiY());
    pages->rootFrame()->setFrameFormat(frame);
    // A printer queue makes the copies itself. A file gets them written out,
    // one whole copy after the other; Qt leaves that to the queue as well
    // when it prints to a file through one, and a single copy comes out.
    const int copies = printer.outputFileName().isEmpty() ? 1 : printer.copyCount();
    if (copies > 1) {
        appendCopies(*pages, copies);
        printer.setCopyCount(1);
    }
    pages->print(&printer);
    if (copies > 1)
        printer.setCopyCount(copies);
    if (printer.printerState() == QPrinter::Error)
        throw RuntimeError(QStringLiteral("Print"), QStringLiteral("the printer reported an error"));
}

// --- The bar above the text ------------------------------------------------

void RichTextBox::SetTopBar(QWidget* bar)
{
    if (m_topBar)
        m_topBar->removeEventFilter(this);
    m_topBar = bar;
    if (bar) {
        bar->setParent(this);
        bar->installEventFilter(this);
    }
    placeTopBar();
}

// The bar spans the inside of the frame at the top; the text's viewport
// starts below it.
void RichTextBox::placeTopBar()
{
    int height = 0;
    if (m_topBar && !m_topBar->isHidden()) {
        const QRect inside = contentsRect();
        height = m_topBar->hasHeightForWidth() ? m_topBar->heightForWidth(inside.width())
                                               : m_topBar->sizeHint().height();
        height = std::clamp(height, 0, inside.height());
        m_topBar->setGeometry(inside.x(), inside.y(), inside.width(), height);
        m_topBar->raise();
    }
    setViewportMargins(0, height, 0, 0);
}

bool RichTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topBar) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest: placeTopBar(); break;
        default: break;
        }
    }
    return QTextEdit::eventFilter(watched, event);
}

void RichTextBox::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (m_topBar)
        placeTopBar();
}

void RichTextBox::SetOverlay(Overlay overlay)
{
    m_overlay = std::move(overlay);
    viewport()->update();
}

void RichTextBox::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (!m_overlay)
        return;
    // The document's origin on the viewport, as QTextEdit paints it.
    const QScrollBar* h = horizontalScrollBar();
    const QPointF origin(-(isRightToLeft() ? h->maximum() - h->value() : h->value()), -verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.translate(origin);
    m_overlay(painter, QRectF(event->rect()).translated(-origin));
}

// --- Input ----------------------------------------------------------------

bool RichTextBox::event(QEvent* event)
{
    // Left unaccepted, the key goes to the window's shortcuts instead.
    if (event->type() == QEvent::ShortcutOverride && !m_windowKeys.isEmpty()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (m_windowKeys.contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // Alt+Backspace is the journal's Undo keystroke, as in old Windows editors.
    if (event->key() == Qt::Key_Backspace
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        undo();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)) {
        const QPoint caret = cursorRect().center();
        emit PopupKey(caret, viewport()->mapToGlobal(caret));
        event->accept();
        return;
    }
    // Ctrl+Y redoes, as in most word processors, beside the desktop's own key.
    if (event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        redo();
        event->accept();
        return;
    }
    if (isUnusedMnemonic(event)) {
        event->accept();
        return;
    }
    // Tab types a tab here, so Ctrl+Tab and Ctrl+Shift+Tab move the focus on,
    // as in other editors.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // The editor's own override keeps the focus while it is editable.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPointF pos = event->position();
    emit MouseDown(button, shift, pos.x() * twipsPerPixelX(), pos.y() * twipsPerPixelY());
    QTextEdit::mousePressEvent(event);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (source->hasHtml() || source->hasText());
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    QTextDocumentFragment fragment;
    if (source->hasHtml())
        fragment = QTextDocumentFragment::fromHtml(source->html(), document());
    else if (source->hasText())
        fragment = QTextDocumentFragment::fromPlainText(source->text());
    else
        return;
    QTextCursor c = textCursor();
    c.insertFragment(fragment);
    setTextCursor(c);
    ensureCursorVisible();
}

QVariant RichTextBox::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(name);
    // Not null, or QTextDocument would go and read local files itself.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant(QStringLiteral(""));
}

} // namespace platform
