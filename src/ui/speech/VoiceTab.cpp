#include "ui/speech/VoiceTab.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/speech/SpeechKeys.h"
#include "core/speech/SpeechRate.h"
#include "core/speech/WaveList.h"
#include "ui/base/Asker.h"
#include "ui/speech/SpeechService.h"
#include "ui/base/Widgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tarvel {

namespace {

QSlider *makeSlider(const char *name, int min, int max, int position)
{
    auto *slider = widgets::named(new QSlider(Qt::Horizontal), name);
    slider->setRange(min, max);
    slider->setValue(position);
    return slider;
}

} // namespace

VoiceTab::VoiceTab(AppContext &ctx, Asker &asker, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_layout(new QVBoxLayout(this))
    , m_groupBox7(new QGroupBox(QStringLiteral(u"机器合成语音")))
    , m_ttsSpeed(makeSlider("TTSSpeed", speech::kSpeedMin, speech::kSpeedMax, speech::kSpeedNormal))
    , m_ttsAge(makeSlider("TTSAge", 1, 100, 30))
    , m_btnTTS0Test(widgets::named(new QPushButton(QStringLiteral(u"测试")), "btnTTS_0Test"))
    , m_groupBox9(new QGroupBox(QStringLiteral(u"真人语音")))
    , m_trueVoicePathLabel(widgets::named(new QLabel(QStringLiteral(u"指定真人语音库的位置")), "TrueVoicePathLabel"))
    , m_trueVoicePath(new QLineEdit)
    , m_btnOpenTrueVoice(widgets::named(new QPushButton(QStringLiteral(u"浏览")), "btnOpenTrueVoice"))
    , m_btnTTS1Test(widgets::named(new QPushButton(QStringLiteral(u"测试")), "btn_TTS_1Test"))
{
    setObjectName(QStringLiteral("TabSheet8"));
    m_groupBox7->setObjectName(QStringLiteral("GroupBox7"));
    m_groupBox9->setObjectName(QStringLiteral("GroupBox9"));
    m_trueVoicePath->setObjectName(QStringLiteral("TrueVoicePath"));
    m_trueVoicePathLabel->setBuddy(m_trueVoicePath);
    m_ttsAge->setEnabled(false);

    auto *machine = new QGridLayout(m_groupBox7);
    machine->addWidget(widgets::named(new QLabel(QStringLiteral(u"速度")), "Label3"), 0, 0);
    machine->addWidget(m_ttsSpeed, 0, 1);
    machine->addWidget(widgets::named(new QLabel(QStringLiteral(u"年龄")), "Label4"), 1, 0);
    machine->addWidget(m_ttsAge, 1, 1);
    machine->addWidget(m_btnTTS0Test, 2, 1, Qt::AlignRight);

    auto *recorded = new QGridLayout(m_groupBox9);
    recorded->addWidget(m_trueVoicePathLabel, 0, 0, 1, 2);
    recorded->addWidget(m_trueVoicePath, 1, 0);
    recorded->addWidget(m_btnOpenTrueVoice, 1, 1);
    recorded->addWidget(m_btnTTS1Test, 2, 1);

    m_layout->addWidget(m_groupBox7);
    m_layout->addWidget(m_groupBox9);
    m_layout->addStretch(1);

    connect(m_ttsSpeed, &QSlider::valueChanged, this, [this] { TTSSpeedChange(); });
    connect(m_ttsAge, &QSlider::valueChanged, this, [this] { TTSAgeChange(); });
    connect(m_btnTTS0Test, &QPushButton::clicked, this, [this] { btnTTS_0TestClick(); });
    connect(m_btnTTS1Test, &QPushButton::clicked, this, [this] { btn_TTS_1TestClick(); });
    connect(m_btnOpenTrueVoice, &QPushButton::clicked, this, [this] { btnOpenTrueVoiceClick(); });

    loadSettings();
}

void VoiceTab::setSpeechService(SpeechService *speech)
{
    m_speech = speech;
    if (speech) {
        QPointer<QLineEdit> edit = m_trueVoicePath;
        speech->setTrueVoicePathSource([edit] { return edit ? edit->text() : QString(); });
    }
}

void VoiceTab::addGroup(QWidget *group)
{
    // Above the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, group);
}

void VoiceTab::loadSettings()
{
    m_trueVoicePath->setText(speech::voiceFolderSetting(m_ctx.setupIni()));
}

QString VoiceTab::testText() const
{
    return keys::kVoiceTestText.read(m_ctx.setupIni());
}

void VoiceTab::TTSSpeedChange()
{
    if (m_speech)
        m_speech->setMachineSpeed(m_ttsSpeed->value());
}

void VoiceTab::btnTTS_0TestClick()
{
    m_asker.guarded(this, [this] {
        if (m_speech)
            m_speech->TTS_Machine_Speak(testText());
    });
}

void VoiceTab::btn_TTS_1TestClick()
{
    m_asker.guarded(this, [this] {
        // A close during the recording goes ahead without the message, which
        // would block the closing window.
        if (m_speech && !m_speech->TTS_RealVoice_Speak(testText()))
            return;
        m_asker.information(this, m_ctx.messageText(QStringLiteral("543")));
    });
}

void VoiceTab::btnOpenTrueVoiceClick()
{
    m_asker.guarded(this, [this] {
        const QString current = m_trueVoicePath->text();
        QString start = speech::localVoicePath(m_ctx.appPath(), current);
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = m_ctx.appPath();
        const QString chosen = m_asker.chooseFolder(this, QStringLiteral("Select Wave Directory"), start);
        if (!chosen.isEmpty())
            m_trueVoicePath->setText(chosen);
        const QString folder = m_trueVoicePath->text();
        keys::kVoiceFolder.write(m_ctx.setupIni(), folder);
        const QString list = speech::localVoicePath(
            m_ctx.appPath(), paths::join(folder, QString::fromUtf16(speech::kWordListName)));
        if (list.isEmpty() || !QFileInfo(list).isFile())
            m_asker.information(this, m_ctx.messageText(QStringLiteral("401")));
    });
}

} // namespace tarvel
