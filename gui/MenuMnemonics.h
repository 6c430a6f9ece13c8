#pragma once
// Alt+letter mnemonics for menus whose items are built at run time (the analysis menus from
// the variable catalogue), where no one can pick the letters by hand.
#include <QString>
#include <QStringList>

namespace zarnik {

// The captions with "&" before one character each, no two with the same letter (regardless
// of case), the first letter of a word preferred to a letter inside one. A caption whose
// letters are all taken keeps none. An "&" already in a caption is shown as such ("&&").
QStringList WithMnemonics(const QStringList& captions);

// The caption as it reads on the screen: mnemonic marks removed, "&&" shown as "&".
QString WithoutMnemonic(const QString& caption);

}  // namespace zarnik
