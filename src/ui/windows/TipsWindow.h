#pragma once

#include "core/tips/TipCycle.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace tarvel {

class AppContext;
class Asker;

// The tips window: the heading of the language file and one tip of
// tips.txt (read once, when the window is made); Next steps through them.
// The window keeps its text and its place in the tips between openings.
class TipsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TipsWindow(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // Puts tip n into the box: line 2 becomes the tip, the lines after it empty.
    void showTip(int n);
    // Next tip; nothing on the click after the last one.
    void showNextTip();

private:
    TipCycle m_tips;
    QTextEdit *m_textBox;
    QCheckBox *m_showAtStart;
    QPushButton *m_nextButton;
    QPushButton *m_okButton;
};

} // namespace tarvel
