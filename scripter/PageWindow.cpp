/*
 * Implements the page viewer. PageView paints a gray backdrop and renders the shared plot::Page
 * inset by 8 pixels on every side. PageWindow puts that view in a scroll area and adds a messages
 * dock and File and View menus. The zoom state is fit_ plus pixelsPerCm_, and every zoom or page
 * change ends in ApplyZoom. ApplyZoom either lets the scroll area stretch the view or sizes the
 * view from the page's centimetres. Export and Print hand the same page to the plot library's
 * exporter and renderer.
 */
#include "PageWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "plot/PageRenderer.h"

namespace zarnik::scripter {

QString PageTitle(const plot::Page* page, const QString& fallback) {
  if (page) {
    // Walks the shapes in page order and skips non-text shapes and texts that simplify to nothing.
    // For example, "  Depth\n  map " becomes "Depth map", while a text of only spaces is passed
    // over.
    for (const plot::PageShape& shape : page->shapes) {
      if (!shape.text) continue;
      const QString title = shape.text->text.simplified();
      if (!title.isEmpty()) return title;
    }
  }
  return fallback;
}

PageView::PageView(std::shared_ptr<plot::Page> page, QWidget* parent) : QWidget(parent), page_(std::move(page)) {
  // paintEvent fills the whole rect before drawing, so Qt may skip erasing the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::SetPage(std::shared_ptr<plot::Page> page) {
  page_ = std::move(page);
  update();
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  // The 8-pixel inset on each side is the 16 pixels that ZoomBy subtracts and ApplyZoom adds.
  if (page_) plot::RenderPage(*page_, painter, QRectF(rect()).adjusted(8, 8, -8, -8));
}

PageWindow::PageWindow(std::shared_ptr<plot::Page> page, const QStringList& messages, const QString& title)
    : page_(std::move(page)) {
  setWindowTitle(title);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(page_, scroll_);
  scroll_->setWidget(view_);
  setCentralWidget(scroll_);

  messages_ = new QListWidget(this);
  messages_->addItems(messages);
  auto* dock = new QDockWidget(tr("Messages"), this);
  dock->setWidget(messages_);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  // The dock is kept in messagesDock_ so SetPage can show it again when a later run has messages.
  if (messages.isEmpty()) dock->hide();
  messagesDock_ = dock;

  QMenu* file = menuBar()->addMenu(tr("&File"));
  exportAction_ = file->addAction(tr("&Export..."), this, &PageWindow::Export);
  exportAction_->setShortcut(QKeySequence::Save);
  // Export and Print both dereference page_, so they stay disabled while there is no page.
  exportAction_->setEnabled(page_ != nullptr);
  printAction_ = file->addAction(tr("&Print..."), this, &PageWindow::Print);
  printAction_->setShortcut(QKeySequence::Print);
  printAction_->setEnabled(page_ != nullptr);
  file->addSeparator();
  file->addAction(tr("E&xit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);
  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  viewMenu->addAction(tr("Zoom to &fit"), this, &PageWindow::ZoomToFit)->setShortcut(Qt::CTRL | Qt::Key_0);
  viewMenu->addAction(tr("Zoom &in"), this, [this] { ZoomBy(1.25); })->setShortcut(QKeySequence::ZoomIn);
  viewMenu->addAction(tr("Zoom &out"), this, [this] { ZoomBy(0.8); })->setShortcut(QKeySequence::ZoomOut);
  viewMenu->addAction(dock->toggleViewAction());
  resize(900, 1000);
  ApplyZoom();
}

void PageWindow::SetPage(std::shared_ptr<plot::Page> page, const QStringList& messages, const QString& title) {
  page_ = std::move(page);
  view_->SetPage(page_);
  messages_->clear();
  messages_->addItems(messages);
  messagesDock_->setVisible(!messages.isEmpty());
  exportAction_->setEnabled(page_ != nullptr);
  printAction_->setEnabled(page_ != nullptr);
  setWindowTitle(title);
  // A new page always starts in fit mode, whatever zoom the previous one had.
  fit_ = true;
  ApplyZoom();
}

void PageWindow::ZoomToFit() {
  fit_ = true;
  ApplyZoom();
}

void PageWindow::ZoomBy(double factor) {
  if (!page_) return;
  // When leaving fit mode, the starting scale comes from the width the view has now. For example,
  // an 816-pixel view and a 20 cm page give (816 - 16) / 20 = 40 px/cm, and Zoom in then makes it
  // 50. The max(..., 1) keeps a collapsed view from giving zero or a negative scale.
  if (fit_) pixelsPerCm_ = std::max(view_->width() - 16, 1) / page_->widthCm;
  fit_ = false;
  // The clamp keeps repeated steps from shrinking the page to nothing or growing it without bound.
  pixelsPerCm_ = std::clamp(pixelsPerCm_ * factor, 2.0, 400.0);
  ApplyZoom();
}

void PageWindow::ApplyZoom() {
  // Fitting lets the scroll area size the page to its viewport; a zoom gives it a fixed size.
  scroll_->setWidgetResizable(fit_ || !page_);
  if (!fit_ && page_) {
    // For example, a 21 × 29.7 cm page at 20 px/cm gives a 436 × 610 pixel view, including the
    // 8-pixel margins.
    view_->resize(static_cast<int>(page_->widthCm * pixelsPerCm_) + 16, static_cast<int>(page_->heightCm * pixelsPerCm_) + 16);
  }
  view_->update();
}

void PageWindow::Export() {
  QString path = QFileDialog::getSaveFileName(this, tr("Export page"), "zarnik5.png",
                                              tr("PNG image (*.png);;PDF document (*.pdf);;SVG drawing (*.svg)"));
  if (path.isEmpty()) return;
  std::string error;
  // A failed export leaves no other trace than this warning, which shows the exporter's own error
  // text.
  if (!plot::ExportPage(*page_, path.toStdString(), error)) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
  }
}

void PageWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter(&printer);
  // The page rect is shifted so its top-left corner is at the origin. The printer painter's
  // coordinates already start at the printable area, so the page is drawn once into that area.
  plot::RenderPage(*page_, painter, printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft()));
}

}  // namespace zarnik::scripter
