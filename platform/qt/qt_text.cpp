/*
 * Converts between the model's ANSI bytes and Qt's Unicode strings by way of UTF-8, adapting line
 * ends and "&" marks where widgets need it.
 */
#include "platform/qt/qt_text.h"

#include "platform/text/code_page.h"

namespace kelmora::qt {

QString fromAnsi(std::string_view ansi) { return QString::fromStdString(text::ansiToUtf8(ansi)); }

std::string toAnsi(const QString& value) { return text::utf8ToAnsi(value.toStdString()); }

QString linesFromAnsi(std::string_view ansi) {
  QString shown = fromAnsi(ansi);
  // Pairs go first; replacing CR alone beforehand would turn each CR LF into two breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

std::string linesToAnsi(const QString& value) {
  QString stored = value;
  stored.replace(QChar('\n'), QStringLiteral("\r\n"));
  return toAnsi(stored);
}

QString caption(std::string_view ansi) { return fromAnsi(ansi); }

QString plainCaption(std::string_view ansi) {
  const QString in = fromAnsi(ansi);
  QString out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    // "Save && E&xit" becomes "Save & Exit"; an "&" at the end disappears.
    if (in[i] != '&') {
      out += in[i];
    } else if (i + 1 < in.size() && in[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

}  // namespace kelmora::qt
