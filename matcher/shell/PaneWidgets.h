#pragma once
// The tree grid and data control of a pane (and of the window's scratch pair).
#include <QObject>
#include <QString>
#include <QWidget>

namespace tq::matcher {

QWidget* NewPaneTree(QWidget* parent, const QString& name);
QObject* NewDataControl(QObject* parent, const QString& name);

}  // namespace tq::matcher
