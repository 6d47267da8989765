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
class TTipsWin : public QDialog {
    Q_OBJECT
public:
    explicit TTipsWin(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // Puts tip n into the box: line 2 becomes the tip, the lines after it empty.
    void ShowTip(int n);
    // Next tip; nothing on the click after the last one.
    void Button1Click();

    QTextEdit *textBox() const { return m_richEdit; }

private:
    TipCycle m_tips;
    QTextEdit *m_richEdit;
    QCheckBox *m_checkBox1;
    QPushButton *m_button1;
    QPushButton *m_button2;
};

} // namespace tarvel
