#pragma once
// The Apply and Close buttons at the right of a dialog's foot.
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zarnik {

// Creates the two buttons in `parent` (named "ApplyButton" and "CancelButton") and returns
// their row; Close rejects `dialog`, Apply is left to the caller. Texts are set by language.
QHBoxLayout* ApplyCloseButtons(QDialog& dialog, QWidget* parent, QPushButton*& apply, QPushButton*& cancel);

}  // namespace zarnik
