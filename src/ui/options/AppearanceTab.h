#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// Interface settings: colors and fonts.
class AppearanceTab : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceTab(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
