#pragma once
// Web addresses that the program hands to the user's browser. Only http and
// https addresses with a host are ever opened: a link's address is data, and
// anything else (file:, javascript:, a program's own scheme) could make the
// desktop run or reveal something instead of showing a page.

#include <QString>

namespace platform {

// True for a well-formed http:// or https:// address with a host.
bool isWebAddress(const QString& address);

// Opens the address in the user's default browser. Raises RuntimeError, in
// plain words, when the address is not a web address or no browser could
// be asked to show it.
void openWebAddress(const QString& address);

} // namespace platform
