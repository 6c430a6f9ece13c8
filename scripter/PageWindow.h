#pragma once
// The window that shows the composed page: zoom to fit or by steps, the run's messages, and
// export to PNG, PDF and SVG or printing.
#include <QMainWindow>
#include <QWidget>
#include <memory>

#include "plot/PageModel.h"

class QListWidget;
class QScrollArea;

namespace zarnik::scripter {

// The title of a map or section: the page's first text, which both script generators make
// the title; `fallback` when the page has none.
QString PageTitle(const plot::Page* page, const QString& fallback);

class PageView : public QWidget {
 public:
  explicit PageView(std::shared_ptr<plot::Page> page, QWidget* parent = nullptr);
  void SetPage(std::shared_ptr<plot::Page> page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<plot::Page> page_;
};

class PageWindow : public QMainWindow {
 public:
  PageWindow(std::shared_ptr<plot::Page> page, const QStringList& messages, const QString& title);

  void ZoomToFit();
  void ZoomBy(double factor);
  // The picture of a later run replaces this one, with its messages and title.
  void SetPage(std::shared_ptr<plot::Page> page, const QStringList& messages, const QString& title);
  const plot::Page* Page() const { return page_.get(); }

 private:
  void Export();
  void Print();
  void ApplyZoom();

  std::shared_ptr<plot::Page> page_;
  QScrollArea* scroll_ = nullptr;
  PageView* view_ = nullptr;
  QListWidget* messages_ = nullptr;
  QWidget* messagesDock_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* printAction_ = nullptr;
  bool fit_ = true;
  double pixelsPerCm_ = 20;
};

}  // namespace zarnik::scripter
