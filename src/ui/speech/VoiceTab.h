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

    QLineEdit *trueVoicePath() const { return m_trueVoicePath; }
    // The caption of TrueVoicePath ("指定真人语音库的位置").
    QLabel *trueVoicePathLabel() const { return m_trueVoicePathLabel; }

    void TTSSpeedChange();
    void TTSAgeChange() {}
    void btnTTS_0TestClick();
    void btn_TTS_1TestClick();
    void btnOpenTrueVoiceClick();

private:
    QString testText() const;

    AppContext &m_ctx;
    Asker &m_asker;
    QPointer<SpeechService> m_speech;
    QVBoxLayout *m_layout;
    QGroupBox *m_groupBox7;
    QSlider *m_ttsSpeed;
    QSlider *m_ttsAge;
    QPushButton *m_btnTTS0Test;
    QGroupBox *m_groupBox9;
    QLabel *m_trueVoicePathLabel;
    QLineEdit *m_trueVoicePath;
    QPushButton *m_btnOpenTrueVoice;
    QPushButton *m_btnTTS1Test;
};

} // namespace tarvel
