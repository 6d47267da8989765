#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// The word display page: the display panel over its control panel.
class DisplayPage : public QWidget {
    Q_OBJECT
public:
    explicit DisplayPage(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
