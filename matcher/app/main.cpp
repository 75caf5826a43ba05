#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel w(QStringLiteral("Tessor"));
  w.resize(400, 200);
  w.show();
  return app.exec();
}
