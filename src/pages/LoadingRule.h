#pragma once
// The loading rule of the information pages: the whole of a plain-text file
// from the app folder, read afresh on every request, replaces the whole text
// of a text box. Nothing is cached and the file is never written.

#include "platform/forms/TextBox.h"

#include <QString>

namespace pages {

// The path of a file literal such as "\hw.txt" (it begins with the
// separator that joins it to the folder) in `appFolder`; plain joining, so
// a name with a space needs no quoting.
QString appFilePath(const QString& appFolder, const QString& literal);

// Reads the whole file, decoded as the dictionary is (UTF-8 when valid,
// otherwise Windows-1252), and puts it into `target`, replacing what the
// user typed there. When the file is missing or cannot be read, or is too
// large for the box to show without freezing the page (more than 256 KB),
// raises RuntimeError naming the file and the reason in plain words, and
// `target` keeps its text.
void loadTextFile(const QString& appFolder, const QString& literal, platform::TextBox& target);

} // namespace pages
