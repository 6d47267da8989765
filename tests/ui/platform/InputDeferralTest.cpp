// User input held back while a wait keeps the event loop turning.
#include "ui/platform/InputDeferral.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// A window with a box and a button that notes what the box held when clicked.
class Form : public QWidget {
public:
    QLineEdit *edit = new QLineEdit;
    QPushButton *button = new QPushButton(QStringLiteral("Go"));
    QStringList clicks;
    int closes = 0;

    Form()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(button);
        // Typing goes on into the box after a click.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this] { clicks.append(edit->text()); });
        resize(200, 100);
        show();
        activateWindow();
        edit->setFocus();
    }

    QPoint buttonCentre() const { return button->mapTo(this, button->rect().center()); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

} // namespace

TEST(InputDeferral, KeysAndClicksWaitAndThenArriveInTheirOrder)
{
    Form form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWindow *window = form.windowHandle();
    {
        InputDeferral deferral;
        // Delivered as the window system delivers them: to the window.
        QTest::keyClick(window, Qt::Key_A);
        QTest::mouseClick(window, Qt::LeftButton, {}, form.buttonCentre());
        QTest::keyClick(window, Qt::Key_B);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.edit->text().isEmpty());
        EXPECT_TRUE(form.clicks.isEmpty());
        EXPECT_FALSE(deferral.closeRequested());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(form.edit->text(), "ab");
    EXPECT_EQ(form.clicks, QStringList{"a"});
}

TEST(InputDeferral, ACloseRequestIsReportedAtOnceAndClosesTheWindowAfterwards)
{
    Form form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int reported = 0;
    {
        InputDeferral deferral([&] { ++reported; });
        // The window manager's request comes through the platform window.
        form.windowHandle()->close();
        EXPECT_EQ(reported, 1);
        EXPECT_TRUE(deferral.closeRequested());
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.closes, 0);
        // Asked again: reported once.
        form.windowHandle()->close();
        EXPECT_EQ(reported, 1);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closes, 1);
}
