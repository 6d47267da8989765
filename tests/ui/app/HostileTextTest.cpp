// Texts from users and files that look like markup naming endless or huge
// resources, through every place that shows such texts: each place shows
// them within a second with bounded memory (a child process with a deadline
// and a memory limit runs the risky part).

#include "core/base/AppContext.h"
#include "support/Deadline.h"
#include "support/TempDir.h"
#include "ui/platform/DesktopAsker.h"
#include "ui/support/Running.h"
#include "ui/base/UILanguage.h"
#include "ui/platform/LocalPageBrowser.h"
#include "ui/lookup/LookupController.h"
#include "core/study/StudySession.h"
#include "ui/support/Child.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"
#include "ui/frame/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarvel;
using namespace std::chrono_literals;

namespace {

// A PNG file of a few dozen bytes that claims to be 60000 by 60000 pixels
// (14 GB unpacked).
QByteArray hugePicture()
{
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    one.save(&buffer, "PNG");
    // IHDR: length (4), type (4), width and height (4 + 4, big-endian), ...,
    // then the chunk's CRC over type and data (17 bytes).
    const auto put32 = [&png](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    };
    put32(16, 60000);
    put32(20, 60000);
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    return png;
}

struct HostileText {
    const char *name;
    const char *text; // "$W" stands for the working folder
};

const HostileText kTexts[] = {
    {"DevZero", "<img src=\"/dev/zero\">"},
    {"LinkToADevice", "<img src=\"$W/Search/zero\">"},
    {"Fifo", "<img src=\"$W/Search/fifo\">"},
    {"HugePicture", "<img src=\"$W/Search/huge.png\">"},
    {"HugeFile", "<img src=\"$W/Search/big.png\">"},
    {"Remote", "<img src=\"http://127.0.0.1:9/x.png\">"},
    {"StyleSheetAndBackground", "<link rel=\"stylesheet\" href=\"$W/Search/fifo\"><b style=\"background-image: "
                                "url('/dev/zero')\">s</b><table background=\"$W/Search/fifo\"><tr><td>t</td></tr></table>"},
};

// Where texts from users and files are shown.
enum class Place {
    NotFoundMessage,     // the typed word in the lookup's message (421)
    LanguageMessage,     // a message of the language file (421)
    MarkMessage,         // a book word in the mark's message (308)
    CaptionsAndHints,    // every caption and hint of the language file
    DictionaryName,      // the details dictionary's name in the result page
    Definition,          // a definition in the result page
    GridTip,             // a book cell's tool tip
    ErrorBox,            // the error box
    InputPrompt,         // the prompt of an input box
};

const struct {
    Place place;
    const char *name;
} kPlaces[] = {
    {Place::NotFoundMessage, "NotFoundMessage"}, {Place::LanguageMessage, "LanguageMessage"},
    {Place::MarkMessage, "MarkMessage"},         {Place::CaptionsAndHints, "CaptionsAndHints"},
    {Place::DictionaryName, "DictionaryName"},   {Place::Definition, "Definition"},
    {Place::GridTip, "GridTip"},                 {Place::ErrorBox, "ErrorBox"},
    {Place::InputPrompt, "InputPrompt"},
};

// Closes the modal box a place opens, once it has been laid out and drawn.
void closeModalSoon()
{
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->grab();
            box->close();
        }
    });
}

class HostileTexts : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    std::unique_ptr<AppContext> ctx;
    test::Running win;
    QString text;
    Place place{};

    void SetUp() override
    {
        text = QString::fromUtf8(kTexts[std::get<1>(GetParam())].text).replace(QStringLiteral("$W"), dir.path());
        place = kPlaces[std::get<0>(GetParam())].place;
        const QByteArray hostile = text.toUtf8();

        dir.write("Search/Template.htm", "<html><body><img src=\"Images/book.gif\">\r\n<!-- @InsertBegin@ -->\r\n"
                                         "</body></html>\r\n");
        dir.write("Search/Images/book.gif", "GIF89a");
        dir.write("Search/huge.png", hugePicture());
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("Search/fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.file("Search/zero")));
        {
            // 200 MB that take no room on disk.
            QFile big(dir.file("Search/big.png"));
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            ASSERT_TRUE(big.resize(200LL * 1024 * 1024));
        }
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
        const bool inName = place == Place::DictionaryName;
        // A searched dictionary's name is a key of Setup.ini and never holds
        // "=": the details dictionary's name is a value, and heads its block.
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n[Dic]\r\nDicPath=Data\r\n"
                               "[Search]\r\nPath=Search\r\n[Detail_Dic]\r\npath=\\Data\\DetailsDic\\\r\nBorelDic="
                                   + (inName ? hostile : "Borel") + "\r\n");
        dir.write("Data/DetailsDic/borel_word.km", "abate#[e]jian@to lessen$$%^&Sample:abate it&*&\r\n");
        dir.write("Data/DetailsDic/borel_word.idx", "[Index]\r\nabate=0\r\n");
        const bool inWord = place == Place::MarkMessage || place == Place::GridTip;
        dir.write("Data/GRE.KM", (inWord ? hostile : "abate") + "\t/a/\t"
                                     + (place == Place::Definition ? hostile : "gre-def") + "\t1\r\n");
        QByteArray lang = "[Message]\r\n";
        if (place == Place::LanguageMessage)
            lang += "421=" + hostile + " %s\r\n";
        if (place == Place::CaptionsAndHints) {
            QByteArray section;
            for (const uilanguage::KeyTarget &row : uilanguage::mainWinTable()) {
                if (row.section != section) {
                    section = row.section;
                    lang += "[" + section + "]\r\n";
                }
                lang += QByteArray(row.key) + "=" + hostile + "\r\n";
            }
        }
        dir.write("Lang/CHS.ini", lang);

        ctx = std::make_unique<AppContext>(dir.path());
        // The program's own light view for the result page.
        Platform platform = fakes.platform();
        platform.browsers = [](BrowserKind kind, QWidget *parent) -> WebBrowser * {
            if (kind == BrowserKind::LocalPages)
                return new LocalPageBrowser(parent);
            return new test::FakeWebBrowser(kind, parent);
        };
        // Made here, drawn only in the child: nothing is laid out yet.
        auto app = std::make_unique<Application>(*ctx, std::move(platform));
        app->start(nullptr);
        win = test::Running(std::move(app));
    }

    void lookUp(const QString &word)
    {
        auto *input = test::child<QLineEdit>(*win, "Input");
        input->setText(word);
        QTest::keyClick(input, Qt::Key_Return);
    }

    QString pageText() const
    {
        auto *view = win->findChild<QTextBrowser *>(QStringLiteral("LocalPageView"));
        return view ? view->toPlainText() : QString();
    }

    // Shows text at the place; true when it shows as it should.
    bool show()
    {
        win->show();
        switch (place) {
        case Place::NotFoundMessage:
            lookUp(text);
            win->grab();
            return win->status()->message().contains(text);
        case Place::LanguageMessage:
            lookUp(QStringLiteral("nothing"));
            win->grab();
            return win->status()->message().startsWith(text + QStringLiteral(" nothing"));
        case Place::MarkMessage:
            win.app().session().showRow(1);
            win.app().session().mark();
            win->grab();
            return win->status()->lastMark().contains(text);
        case Place::CaptionsAndHints: {
            win->grab();
            auto *play = test::child<QAction>(*win, "tbPlay");
            QToolTip::showText(QPoint(10, 10), play->toolTip(), win.get());
            return play->text() == text;
        }
        case Place::DictionaryName:
        case Place::Definition:
            lookUp(QStringLiteral("abate"));
            win->grab();
            QApplication::processEvents();
            return pageText().contains(QStringLiteral("abate")) && asker->errors.isEmpty();
        case Place::GridTip: {
            auto *grid = test::child<QTableView>(*win, "F1Book1");
            QToolTip::showText(QPoint(10, 10), grid->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                               grid);
            return true;
        }
        case Place::ErrorBox:
            closeModalSoon();
            DesktopAsker().error(win.get(), text);
            return true;
        case Place::InputPrompt:
            closeModalSoon();
            DesktopAsker().inputText(win.get(), QStringLiteral("caption"), text, QString());
            return true;
        }
        return false;
    }
};

} // namespace

TEST_P(HostileTexts, ShowAsTypedWithinASecond)
{
    const test::ChildRun run = test::runWithDeadline([this] { return show(); }, 1s);
    EXPECT_EQ(run.end, test::ChildRun::Passed) << run.what();
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, HostileTexts,
    ::testing::Combine(::testing::Range(0, int(std::size(kPlaces))), ::testing::Range(0, int(std::size(kTexts)))),
    [](const auto &p) {
        return std::string(kPlaces[std::get<0>(p.param)].name) + "_" + kTexts[std::get<1>(p.param)].name;
    });
