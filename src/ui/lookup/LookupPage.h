#pragma once

#include <QWidget>

namespace tarvel {

class AppContext;

// The lookup result pages.
class LookupPage : public QWidget {
    Q_OBJECT
public:
    explicit LookupPage(AppContext &ctx, QWidget *parent = nullptr);

private:
    AppContext &m_ctx;
};

} // namespace tarvel
