#pragma once

#include <QLoggingCategory>

// Why an import gave no text; silent unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcImport)
