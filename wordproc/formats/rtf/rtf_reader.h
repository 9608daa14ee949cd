// Reads the main story out of RTF tokens: groups and their destinations, character state,
// code pages, \uN with its fallback, and the paragraph marks (\par, \sect, cell and row
// ends). Used once over the whole document and again over one rewritten paragraph.
#pragma once

#include "wordproc/formats/rtf/rtf_state.h"
#include "wordproc/formats/rtf/rtf_tokenizer.h"
#include "wordproc/story/story_builder.h"

#include <string_view>
#include <vector>

namespace wordproc::rtf {

struct WordInfo;

struct ReadParagraph {
    std::uint32_t begin = 0; // first byte of its first character (or of its mark when empty)
    std::uint32_t end = 0;   // after its last character
    Snapshot start;
    Token::Ending before = Token::Ending::Delimited; // how the token right before `begin` ends
    ParagraphText content;
};

class Reader {
public:
    // What a read is for: the document's tables (first read of a file), its paragraphs
    // with every group's frame kept for later (second read), or one rewritten paragraph.
    enum class Pass { Tables, Paragraphs, Paragraph };
    // `frames` holds the saved frames of groups; a whole-document read (`readTables`) adds
    // every group to it and fills `tables`; a paragraph read starts from `start` and keeps
    // the groups it opens to itself.
    Reader(std::string_view input, const std::vector<Token>& tokens, Tables& tables,
           std::vector<Frame>& frames, Pass pass, Snapshot start = {});

    // Every paragraph with its mark, and the last one when it has characters.
    std::vector<ReadParagraph> run();

private:
    void token(std::size_t index);
    void controlWord(const Token& token);
    // The control words of each kind; those that return false leave the word to the next.
    bool fontTableWord(const WordInfo& info, int parameter);
    void colorTableWord(const WordInfo& info, int parameter);
    bool characterWord(const Token& token, const WordInfo& info, int parameter);
    bool formattingWord(const Token& token, const WordInfo& info, int parameter);
    void documentWord(const WordInfo& info, int parameter);
    void controlSymbol(const Token& token);
    void text(const Token& token);
    void openGroup(const Token& token);
    void closeGroup(const Token& token);

    bool skipFallback(std::uint32_t end);
    void byte(unsigned char value, std::uint32_t begin, std::uint32_t end);
    void flushLeadByte();
    void endFallback();
    void endColorEntry();
    Token::Ending endingAt(std::uint32_t offset) const;
    void startParagraphAt(std::uint32_t begin);
    void character(QStringView chars, std::uint32_t begin, std::uint32_t end);
    void endParagraph(const Token& mark);
    void pushParagraph();
    void flushText();
    int codePage();
    void setDestination(Destination destination);
    Snapshot snapshot() const { return {arenaTop_, state_}; }

    std::string_view in_;
    const std::vector<Token>& tokens_;
    Tables& tables_;
    std::vector<Frame>& frames_;
    bool readTables_;   // fonts, colours, code page and where a colour table goes
    bool recordFrames_; // every group's saved state goes to `frames`

    CharState state_;
    int arenaTop_ = -1;
    std::vector<CharState> local_;
    std::size_t current_ = 0;
    int depth_ = 0;
    bool headerOpen_ = true; // still among the control words that open the document
    bool headerStarted_ = false;

    int fallback_ = 0;           // fallback characters still to skip after \uN
    bool fallbackOwner_ = false; // that \uN made a story character, which owns the fallback
    bool skipBinary_ = false;
    bool pendingLead_ = false;
    unsigned char lead_ = 0;
    std::uint32_t leadBegin_ = 0;
    std::uint32_t leadEnd_ = 0;

    int fontEntry_ = -1;
    int red_ = -1, green_ = -1, blue_ = -1;

    std::vector<ReadParagraph> paragraphs_;
    ReadParagraph paragraph_;
    StoryBuilder builder_;
    QString pendingText_; // characters of one formatting not yet given to the builder
    CharFormat pendingFormat_;
    int cachedFont_ = -2;
    int cachedCodePage_ = 0;
    bool paragraphStarted_ = false;
};

} // namespace wordproc::rtf
