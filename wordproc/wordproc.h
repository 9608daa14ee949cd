// The built-in word processor behind the Word automation interface: one in-process copy,
// started by the first "Word.Basic" or "Word.Document" creation or bind to a file, running
// until Application.Quit (the next creation starts a fresh one). It opens the formats
// registered in formats/backend_list.cpp, finds, formats, replaces and saves as the
// WordBasic and Word 97 dialects ask, and shows its window when asked to.
#pragma once

#include "word/word.h"

#include <memory>

namespace wordproc {

class WordInstance;
class ReadAhead;
class SaveWriter;

class WordProcessor : public word::Automation {
public:
    WordProcessor();
    ~WordProcessor() override;

    std::shared_ptr<word::WordBasic> createWordBasic() override;
    std::shared_ptr<word::Document> createDocument() override;
    std::shared_ptr<word::Document> bindToFile(const QString& path) override;
    std::shared_ptr<word::Global> global() override;
    // Reads the files ahead on worker threads while the ones before them are worked on.
    void prefetch(const QStringList& paths) override;
    // How many threads read ahead; 0 reads each file only when it is opened. By default one
    // per core beside this one, up to four (none on a single core).
    void setReadAheadWorkers(int workers);
    // Saves written on writer threads while the scan goes on (see SaveWriter).
    void setSavesBehind(bool behind) override;
    std::shared_ptr<word::SaveOutcome> takeSaveOutcome() override;

    // The running copy, or null when none runs (before the first creation, after Quit).
    std::shared_ptr<WordInstance> runningInstance() const;

private:
    std::shared_ptr<WordInstance> start();
    // Shared with the global objects handed out, so they follow restarts.
    std::shared_ptr<std::shared_ptr<WordInstance>> current_;
    int readAheadWorkers_;
    std::shared_ptr<ReadAhead> readAhead_;   // made by the first prefetch
    std::shared_ptr<SaveWriter> saveWriter_; // while saves go behind
};

} // namespace wordproc
