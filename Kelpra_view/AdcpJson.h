#pragma once

#include <QJsonObject>
#include <optional>
