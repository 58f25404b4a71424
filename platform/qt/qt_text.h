#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kelmora::qt {

// Module and window text is ANSI bytes inside the system; widgets hold
// Unicode. These are the only crossings.
QString fromAnsi(std::string_view ansi);
std::string toAnsi(const QString& text);

// A multi-line text as a text edit shows it (CR LF and lone CR become LF),
// and back (LF becomes CR LF).
QString linesFromAnsi(std::string_view ansi);
std::string linesToAnsi(const QString& text);

// A VB caption for a widget that understands "&" mnemonics as VB does.
QString caption(std::string_view ansi);
// A caption for a widget without mnemonics: "&&" becomes "&", a single "&" goes.
QString plainCaption(std::string_view ansi);

}  // namespace kelmora::qt
