#include "ui/base/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvel;

// The boxes quote cells, words and file names as typed: a text that looks
// like HTML is shown as it is, never rendered (an image tag would load a file).
TEST(Dialogs, BoxesShowTheirTextAsPlainText)
{
    auto previous = dialogs::setHandler(nullptr);
    const QString text = QStringLiteral(u"不能保存：“<img src=\"/dev/zero\"><b>x</b>”");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs::error(nullptr, text);
    dialogs::setHandler(std::move(previous));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}
