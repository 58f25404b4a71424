#include "platform/qt/message_text.h"

#include <QStringList>

namespace kelmora::qt {

QString wrapMessage(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (QString rest : text.split('\n')) {
    while (metrics.horizontalAdvance(rest) > width) {
      qsizetype fits = 1;
      while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width) ++fits;
      // The last blank that still fits (or the one right after) ends the line
      // and is dropped; without one, the word is cut where the line is full.
      const qsizetype blank = rest.lastIndexOf(' ', fits);
      const qsizetype end = blank > 0 ? blank : fits;
      lines << rest.left(end);
      rest.remove(0, blank > 0 ? end + 1 : end);
    }
    lines << rest;
  }
  return lines.join('\n');
}

}  // namespace kelmora::qt
