#pragma once
#include <QImage>
#include <QWidget>

namespace zarnik {

// The picture that fills the frame until the station map is laid out.
class TTitleForm : public QWidget {
  Q_OBJECT
 public:
  // Loads `picturePath`; without it a plain title is drawn, so a missing file never stops
  // start-up.
  TTitleForm(const QString& picturePath, QWidget* parent = nullptr);
  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace zarnik
