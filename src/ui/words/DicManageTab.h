#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// Dictionary management.
class DicManageTab : public QWidget {
    Q_OBJECT
public:
    explicit DicManageTab(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
