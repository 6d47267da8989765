/*
 * Builds the voice settings page: a machine-voice group with a speed slider, a disabled age slider
 * and a test button, and a recorded-voice group with a folder field, a browse button and a test
 * button. The controls act through a SpeechService that is handed in later and may be absent;
 * without one, speed changes and the machine test do nothing. The folder field is filled from the
 * setup file at construction and written back whenever a folder is chosen, and the service reads
 * it live through a callback rather than keeping its own copy. Groups from elsewhere are inserted
 * above the page's closing stretch.
 */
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

// The range is set before the value because QSlider clamps setValue to its current range, which is
// 0–99 by default, so a starting position outside that would otherwise be lost.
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
    , m_machineGroup(new QGroupBox(QStringLiteral(u"机器合成语音")))
    , m_machineSpeed(makeSlider("TTSSpeed", speech::kSpeedMin, speech::kSpeedMax, speech::kSpeedNormal))
    , m_machineAge(makeSlider("TTSAge", 1, 100, 30))
    , m_testMachine(widgets::named(new QPushButton(QStringLiteral(u"测试")), "btnTTS_0Test"))
    , m_recordedGroup(new QGroupBox(QStringLiteral(u"真人语音")))
    , m_recordingsFolderLabel(widgets::named(new QLabel(QStringLiteral(u"指定真人语音库的位置")), "TrueVoicePathLabel"))
    , m_recordingsFolder(new QLineEdit)
    , m_browseRecordings(widgets::named(new QPushButton(QStringLiteral(u"浏览")), "btnOpenTrueVoice"))
    , m_testRecorded(widgets::named(new QPushButton(QStringLiteral(u"测试")), "btn_TTS_1Test"))
{
    setObjectName(QStringLiteral("TabSheet8"));
    m_machineGroup->setObjectName(QStringLiteral("GroupBox7"));
    m_recordedGroup->setObjectName(QStringLiteral("GroupBox9"));
    m_recordingsFolder->setObjectName(QStringLiteral("TrueVoicePath"));
    m_recordingsFolderLabel->setBuddy(m_recordingsFolder);
    // The age slider has no connection, so its value of 30 is shown but never reaches the service.
    m_machineAge->setEnabled(false);

    auto *machine = new QGridLayout(m_machineGroup);
    machine->addWidget(widgets::named(new QLabel(QStringLiteral(u"速度")), "Label3"), 0, 0);
    machine->addWidget(m_machineSpeed, 0, 1);
    machine->addWidget(widgets::named(new QLabel(QStringLiteral(u"年龄")), "Label4"), 1, 0);
    machine->addWidget(m_machineAge, 1, 1);
    machine->addWidget(m_testMachine, 2, 1, Qt::AlignRight);

    auto *recorded = new QGridLayout(m_recordedGroup);
    recorded->addWidget(m_recordingsFolderLabel, 0, 0, 1, 2);
    recorded->addWidget(m_recordingsFolder, 1, 0);
    recorded->addWidget(m_browseRecordings, 1, 1);
    recorded->addWidget(m_testRecorded, 2, 1);

    m_layout->addWidget(m_machineGroup);
    m_layout->addWidget(m_recordedGroup);
    m_layout->addStretch(1);

    connect(m_machineSpeed, &QSlider::valueChanged, this, [this] { applyMachineSpeed(); });
    connect(m_testMachine, &QPushButton::clicked, this, [this] { testMachineVoice(); });
    connect(m_testRecorded, &QPushButton::clicked, this, [this] { testRecordedVoice(); });
    connect(m_browseRecordings, &QPushButton::clicked, this, [this] { chooseRecordingsFolder(); });

    // Runs last, once the folder field exists, so the stored folder replaces the empty field.
    loadSettings();
}

void VoiceTab::setSpeechService(SpeechService *speech)
{
    m_speech = speech;
    if (speech) {
        // The callback can outlive the page; through the QPointer a destroyed field yields an
        // empty string instead of a dangling access.
        QPointer<QLineEdit> edit = m_recordingsFolder;
        speech->setRecordingsFolderSource([edit] { return edit ? edit->text() : QString(); });
    }
}

void VoiceTab::addGroup(QWidget *group)
{
    // Above the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, group);
}

QString VoiceTab::recordingsFolder() const
{
    return m_recordingsFolder->text();
}

void VoiceTab::loadSettings()
{
    m_recordingsFolder->setText(speech::voiceFolderSetting(m_ctx.setupIni()));
}

QString VoiceTab::testText() const
{
    return keys::kVoiceTestText.read(m_ctx.setupIni());
}

void VoiceTab::applyMachineSpeed()
{
    // The value is not kept, so a service set later only gets the speed on the slider's next move.
    if (m_speech)
        m_speech->setMachineSpeed(m_machineSpeed->value());
}

void VoiceTab::testMachineVoice()
{
    m_asker.guarded(this, [this] {
        if (m_speech)
            m_speech->speakWithMachineVoice(testText());
    });
}

void VoiceTab::testRecordedVoice()
{
    m_asker.guarded(this, [this] {
        // A close during the recording goes ahead without the message, which
        // would block the closing window.
        if (m_speech && !m_speech->speakWithRecordedVoice(testText()))
            return;
        m_asker.information(this, m_ctx.messageText(QStringLiteral("543")));
    });
}

void VoiceTab::chooseRecordingsFolder()
{
    m_asker.guarded(this, [this] {
        // The start folder is the stored form resolved against the application path, with the
        // application path as the fallback when that is empty or not a directory.
        const QString current = m_recordingsFolder->text();
        QString start = speech::localVoicePath(m_ctx.appPath(), current);
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = m_ctx.appPath();
        const QString chosen = m_asker.chooseFolder(this, QStringLiteral("Select Wave Directory"), start);
        // A cancelled dialog returns an empty string and leaves the field as it was, but the
        // field's text is still written to the setup file and the word list check below still
        // runs.
        if (!chosen.isEmpty())
            m_recordingsFolder->setText(chosen);
        const QString folder = m_recordingsFolder->text();
        keys::kVoiceFolder.write(m_ctx.setupIni(), folder);
        // The recorded voice is expected to hold its word list file directly inside the folder;
        // the message is shown when that file cannot be resolved or is not a regular file.
        const QString list = speech::localVoicePath(
            m_ctx.appPath(), paths::join(folder, QString::fromUtf16(speech::kWordListName)));
        if (list.isEmpty() || !QFileInfo(list).isFile())
            m_asker.information(this, m_ctx.messageText(QStringLiteral("401")));
    });
}

} // namespace tarvel
