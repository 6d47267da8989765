#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// The study plan page.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    explicit PlanPage(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
