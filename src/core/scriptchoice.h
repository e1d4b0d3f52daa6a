#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "core/script.h"

// Finds the script a person names on the command line: by its id, else by its
// title. A title matches whole, ignoring case and the spaces around it; two
// scripts of one title are told apart by their ids.
namespace ScriptChoice {

struct Found {
    QUuid id;      // null when none was found
    QString error; // why not, for the person who typed it
};

[[nodiscard]] Found find(const QList<Script> &scripts, const QString &titleOrId);

} // namespace ScriptChoice
