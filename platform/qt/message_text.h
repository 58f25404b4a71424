#pragma once

#include <QFontMetrics>
#include <QString>

namespace kelmora::qt {

// A message box's text broken into lines no wider than `width` pixels, as
// the system's message boxes break it: at blanks, and inside a word that is
// wider than a line on its own (a long path). Line breaks of the text stay.
QString wrapMessage(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace kelmora::qt
