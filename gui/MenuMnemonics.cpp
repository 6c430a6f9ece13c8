#include "gui/MenuMnemonics.h"

#include <QSet>

namespace zarnik {

QStringList WithMnemonics(const QStringList& captions) {
  QSet<QChar> used;
  QStringList result;
  for (const QString& caption : captions) {
    int chosen = -1;
    for (bool wordStart : {true, false}) {
      for (int i = 0; i < caption.size() && chosen < 0; ++i) {
        const QChar c = caption[i];
        if (!c.isLetterOrNumber()) continue;
        if (wordStart && i > 0 && caption[i - 1].isLetterOrNumber()) continue;
        if (!used.contains(c.toLower())) chosen = i;
      }
      if (chosen >= 0) break;
    }
    QString marked;
    for (int i = 0; i < caption.size(); ++i) {
      if (i == chosen) marked += QLatin1Char('&');
      marked += caption[i];
      if (caption[i] == QLatin1Char('&')) marked += QLatin1Char('&');
    }
    if (chosen >= 0) used.insert(caption[chosen].toLower());
    result << marked;
  }
  return result;
}

QString WithoutMnemonic(const QString& caption) {
  QString text;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) text += caption[++i];
      continue;
    }
    text += caption[i];
  }
  return text;
}

}  // namespace zarnik
