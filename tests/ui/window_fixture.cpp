#include "window_fixture.h"

#include <QFile>

namespace nanakamado::ui::testing {

QString SampleText(int copies) {
    QFile file(QStringLiteral(NANAKAMADO_EXAMPLES_DIR "/sample-utf8.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QString all;
    for (int i = 0; i < copies; ++i) all += text;
    return all;
}

QString WriteIn(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

}  // namespace nanakamado::ui::testing
