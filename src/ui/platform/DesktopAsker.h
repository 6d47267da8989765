#pragma once

#include "ui/base/Asker.h"

namespace tarvel {

// The desktop's own boxes and dialogs, modal over their parent; message
// boxes carry the program's title from the language file.
class DesktopAsker : public Asker {
public:
    void error(QWidget *parent, const QString &text) override;
    void information(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    std::optional<QString> inputText(QWidget *parent, const QString &caption, const QString &prompt,
                                     const QString &proposed) override;
    QString openFile(QWidget *parent, const QString &title, const QString &start, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &start, const QString &filter) override;
    QString chooseFolder(QWidget *parent, const QString &title, const QString &start) override;
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> pickFont(QWidget *parent, const QFont &initial) override;
};

} // namespace tarvel
