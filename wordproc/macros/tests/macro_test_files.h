// Test documents with macros and LibreOffice's reading of their modules.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace wordproc::vba::test_files {

QByteArray readTestFile(const QString& name); // from the shared test-data folder

// The path of soffice, or empty when LibreOffice is not installed.
QString libreOffice();

// The named modules LibreOffice imports from a document (converted to .odt, whose Basic/<library>/
// <Module>.xml hold them): each module's text without the two lines LibreOffice adds
// ("Rem Attribute VBA_ModuleType=..." and "Option VBASupport 1"), lines joined by "\n",
// trailing empty lines dropped. Nothing when the conversion fails.
std::optional<QMap<QString, QString>>
libreOfficeModules(const QByteArray& document, const QString& suffix, const QStringList& names);

// Lines joined by "\n" with trailing empty lines dropped, for comparing with the above.
QString normalisedText(const QStringList& lines);

} // namespace wordproc::vba::test_files
