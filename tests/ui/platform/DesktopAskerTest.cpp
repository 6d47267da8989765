#include "ui/platform/DesktopAsker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvel;

namespace {

// Runs answer on the modal dialog the next call opens, as the user would.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal " << Dialog::staticMetaObject.className();
        answer(dialog);
    });
}

} // namespace

// The boxes quote cells, words and file names as typed: a text that looks
// like HTML is shown as it is, never rendered (an image tag would load a file).
// The box carries the program's title (which title: see the language tests).
TEST(DesktopAsker, ErrorBoxShowsItsTextAsPlainTextUnderTheProgramTitle)
{
    const QString text = QStringLiteral(u"不能保存：“<img src=\"/dev/zero\"><b>x</b>”");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        format = box->textFormat();
        title = box->windowTitle();
        icon = box->icon();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
        box->button(QMessageBox::Ok)->click();
    });
    DesktopAsker().error(nullptr, text);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_FALSE(title.isEmpty());
}

// Yes and No come back as they were clicked; closing the box is No.
TEST(DesktopAsker, ConfirmAnswersWhatWasClicked)
{
    const struct {
        const char *name;
        std::function<void(QMessageBox *)> click;
        bool answer;
    } cases[] = {
        {"Yes", [](QMessageBox *b) { b->button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox *b) { b->button(QMessageBox::No)->click(); }, false},
        {"closed", [](QMessageBox *b) { b->reject(); }, false},
    };
    for (const auto &c : cases) {
        whenShown<QMessageBox>(c.click);
        EXPECT_EQ(DesktopAsker().confirm(nullptr, QStringLiteral("?")), c.answer) << c.name;
    }
}

// The input box proposes its text, gives back what was typed and nothing
// when cancelled (an empty text typed is still an answer).
TEST(DesktopAsker, InputTextGivesTheTypedTextOrNoneWhenCancelled)
{
    QString proposed;
    whenShown<QInputDialog>([&](QInputDialog *d) {
        proposed = d->textValue();
        d->setTextValue(QStringLiteral("Mine"));
        d->accept();
    });
    EXPECT_EQ(DesktopAsker().inputText(nullptr, "caption", "prompt", "proposal"), std::optional<QString>("Mine"));
    EXPECT_EQ(proposed, "proposal");

    whenShown<QInputDialog>([](QInputDialog *d) {
        d->setTextValue(QString());
        d->accept();
    });
    EXPECT_EQ(DesktopAsker().inputText(nullptr, "caption", "prompt", "proposal"), std::optional<QString>(""));

    whenShown<QInputDialog>([](QInputDialog *d) { d->reject(); });
    EXPECT_EQ(DesktopAsker().inputText(nullptr, "caption", "prompt", "proposal"), std::nullopt);
}

// A cancelled file, folder, colour or font dialog is an empty answer.
TEST(DesktopAsker, CancelledDialogsAnswerNothing)
{
    // Qt's own dialogs, not the desktop's, so the test can find them.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    DesktopAsker asker;
    const auto cancel = [](QDialog *d) { d->reject(); };
    whenShown<QFileDialog>(cancel);
    EXPECT_TRUE(asker.openFile(nullptr, "title", QString(), "Word List (*.txt)").isEmpty());
    whenShown<QFileDialog>(cancel);
    EXPECT_TRUE(asker.saveFile(nullptr, "title", QString(), "Word List (*.txt)").isEmpty());
    whenShown<QFileDialog>(cancel);
    EXPECT_TRUE(asker.chooseFolder(nullptr, "title", QString()).isEmpty());
    whenShown<QColorDialog>(cancel);
    EXPECT_EQ(asker.pickColor(nullptr, Qt::red), std::nullopt);
    whenShown<QFontDialog>(cancel);
    EXPECT_EQ(asker.pickFont(nullptr, QFont()), std::nullopt);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

// The save dialog leaves the question about an existing file to its caller,
// which asks in its own words: the dialog accepts the name as it is.
TEST(DesktopAsker, SaveDialogTakesAnExistingFileWithoutAsking)
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    const QString existing = QApplication::applicationFilePath();
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        d->selectFile(existing);
        // A question of the dialog would be a modal box over it.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                box->reject();
            }
        });
        static_cast<QDialog *>(d)->accept();
    });
    const QString chosen = DesktopAsker().saveFile(nullptr, "title", existing, QString());
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    EXPECT_FALSE(asked);
    EXPECT_EQ(chosen, existing);
}
