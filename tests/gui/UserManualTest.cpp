// The user manual shipped in data/Help: every link and picture of both languages leads to
// something that exists, and every picture is a real screenshot, not an empty image.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

const QString kHelp = QStringLiteral(ZARNIK_SOURCE_DIR "/data/Help");

QString Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QSet<QString> Anchors(const QString& html) {
  QSet<QString> ids;
  const QRegularExpression id(R"re(\sid="([^"]+)")re");
  for (auto match = id.globalMatch(html); match.hasNext();) ids.insert(match.next().captured(1));
  return ids;
}

TEST(UserManualTest, EveryLinkAndPictureOfBothLanguagesExists) {
  const QRegularExpression reference(R"re(\s(href|src)="([^"]+)")re");
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    const QString page = kHelp + "/" + language + "/index.html";
    const QString html = Read(page);
    ASSERT_FALSE(html.isEmpty()) << page.toStdString();
    const QDir here = QFileInfo(page).dir();
    int pictures = 0;
    for (auto match = reference.globalMatch(html); match.hasNext();) {
      const auto next = match.next();
      const QString target = next.captured(2);
      ASSERT_FALSE(target.startsWith("http") || target.startsWith("/")) << "the manual must work offline: "
                                                                         << target.toStdString();
      const QString file = target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      const QString path = file.isEmpty() ? page : here.absoluteFilePath(file);
      ASSERT_TRUE(QFileInfo::exists(path)) << target.toStdString();
      if (!anchor.isEmpty()) EXPECT_TRUE(Anchors(Read(path)).contains(anchor)) << target.toStdString();
      if (next.captured(1) == "src") {
        ++pictures;
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << target.toStdString();
        EXPECT_GE(image.width(), 100) << target.toStdString();
        // A screenshot has more than a handful of colours; a blank or failed grab has one or two.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
          for (int x = 0; x < image.width() && colours.size() < 16; x += 3) colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 16) << "nearly blank picture " << target.toStdString();
        // The pictures of a language show the interface in that language.
        EXPECT_TRUE(target.endsWith(QString("-") + language + ".png")) << target.toStdString();
      }
    }
    EXPECT_GT(pictures, 0);
  }
}

}  // namespace
