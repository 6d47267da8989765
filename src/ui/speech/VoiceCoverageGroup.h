#pragma once

#include "core/words/DicCatalogue.h"

#include <QGroupBox>

#include <functional>

class QListWidget;
class QMenu;
class QPushButton;

namespace tarvel {

class AppContext;
class Asker;
class Gauge;

// The recorded voice's word-list tools: the distinct words of the checked
// installed dictionaries, ticked where the recorded voice has the word;
// lists of them opened and saved, and the list of words still without a
// recording saved for whoever records them.
class VoiceCoverageGroup : public QGroupBox {
    Q_OBJECT
public:
    // installed: the installed dictionaries with their marks; voiceFolder:
    // the recorded voice's folder in stored form.
    VoiceCoverageGroup(AppContext &ctx, Asker &asker, std::function<QList<CatalogueItem>()> installed,
                       std::function<QString()> voiceFolder, QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // The words of the list, in order, and whether each is ticked.
    QStringList words() const;
    QList<bool> ticks() const;

    // The commands of the menu; errors are shown.
    void listInstalledWords();
    void tickRecordedWords();
    void openWordList();
    void saveWordList();
    void saveWordsWithoutRecording();

private:
    void setWords(const QStringList &words);
    void saveLines(const QStringList &lines);

    AppContext &m_ctx;
    Asker &m_asker;
    std::function<QList<CatalogueItem>()> m_installed;
    std::function<QString()> m_voiceFolder;
    QListWidget *m_list;
    QMenu *m_menu;
    QPushButton *m_saveUntickedButton;
    Gauge *m_progressFile;
    Gauge *m_progressFiles;
};

} // namespace tarvel
