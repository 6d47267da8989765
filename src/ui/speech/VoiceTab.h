#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace tarvel {

class AppContext;
class Asker;
class SpeechService;

// The voice settings page: the machine voice's speed and test, and the
// folder of the recorded voice with its test.
class VoiceTab : public QWidget {
    Q_OBJECT
public:
    explicit VoiceTab(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // The service the page's controls speak through; the page also gives it
    // the recordings folder of TrueVoicePath.
    void setSpeechService(SpeechService *speech);
    // Adds a group box below the page's own (the recorded voice download group).
    void addGroup(QWidget *group);

    // Fills TrueVoicePath from Setup.ini [TTS] TTS_B_Path.
    void loadSettings();

    // The recordings folder as typed in TrueVoicePath.
    QString recordingsFolder() const;

    void applyMachineSpeed();
    void testMachineVoice();
    void testRecordedVoice();
    void chooseRecordingsFolder();

private:
    QString testText() const;

    AppContext &m_ctx;
    Asker &m_asker;
    QPointer<SpeechService> m_speech;
    QVBoxLayout *m_layout;
    QGroupBox *m_machineGroup;
    QSlider *m_machineSpeed;
    QSlider *m_machineAge;
    QPushButton *m_testMachine;
    QGroupBox *m_recordedGroup;
    QLabel *m_recordingsFolderLabel;
    QLineEdit *m_recordingsFolder;
    QPushButton *m_browseRecordings;
    QPushButton *m_testRecorded;
};

} // namespace tarvel
