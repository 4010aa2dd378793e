// The reference for the start-up benchmark: the least a Qt program does to
// show one 780 x 470 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(780, 470);
    w.show();
    return app.exec();
}
