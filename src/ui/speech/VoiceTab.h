#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// Voice settings.
class VoiceTab : public QWidget {
    Q_OBJECT
public:
    explicit VoiceTab(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
