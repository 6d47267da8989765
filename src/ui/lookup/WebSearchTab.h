#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// Other settings: the web dictionaries.
class WebSearchTab : public QWidget {
    Q_OBJECT
public:
    explicit WebSearchTab(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
