// Large XML parts parsed into mappings of their own: the document is whole and can be changed,
// its blocks may be freed on any thread, what overflows the mapping comes from the heap, and
// emptied mappings are kept for the next large parts up to a bound, the rest given back.
#include "wordproc/formats/shared/xml_memory.h"

#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using wordproc::XmlPartMemory;

// A body of numbered paragraphs, at least `bytes` long: <p n="0">text 0</p>...
std::string paragraphs(std::size_t bytes) {
    std::string xml = "<body>";
    for (int n = 0; xml.size() < bytes; ++n)
        xml += "<p n=\"" + std::to_string(n) + "\">text " + std::to_string(n) + "</p>";
    return xml + "</body>";
}

struct Parsed {
    std::unique_ptr<pugi::xml_document> document = std::make_unique<pugi::xml_document>();
    bool mapped = false;
    bool ok = false;
};

// Parses `xml` as a part of `declaredBytes` bytes would be parsed.
Parsed parse(const std::string& xml, std::size_t declaredBytes) {
    Parsed parsed;
    const XmlPartMemory memory(declaredBytes);
    parsed.mapped = memory.isMapped();
    parsed.ok = bool(parsed.document->load_buffer(xml.data(), xml.size()));
    return parsed;
}

std::string written(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

class XmlPartMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(XmlPartMemory::regionsInUse(), 0); }
    void TearDown() override { EXPECT_EQ(XmlPartMemory::regionsInUse(), 0); }
};

TEST_F(XmlPartMemoryTest, ALargePartIsWholeInItsMappingAndCanBeChanged) {
    const std::string xml = paragraphs(XmlPartMemory::kSmallestPart + 1000);
    Parsed parsed = parse(xml, xml.size());
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.mapped);
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 1);
    EXPECT_GE(XmlPartMemory::bytesInUse(), xml.size()); // the text and its nodes

    EXPECT_EQ(written(*parsed.document), xml);
    // Changed after the parse: the new nodes come from the heap, beside the mapped ones.
    pugi::xml_node body = parsed.document->child("body");
    body.first_child().first_child().set_value("changed");
    body.append_child("p").append_child(pugi::node_pcdata).set_value("added");
    std::string expected = xml;
    expected.replace(expected.find("text 0"), 6, "changed");
    expected.insert(expected.size() - 7, "<p>added</p>");
    EXPECT_EQ(written(*parsed.document), expected);

    parsed.document.reset();
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 0);
    EXPECT_TRUE(XmlPartMemory::sparesKept() > 0);
}

TEST_F(XmlPartMemoryTest, ASmallPartStaysInTheHeap) {
    const std::string xml = paragraphs(64 * 1024);
    const Parsed parsed = parse(xml, xml.size());
    ASSERT_TRUE(parsed.ok);
    EXPECT_FALSE(parsed.mapped);
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 0);
    EXPECT_EQ(written(*parsed.document), xml);
}

TEST_F(XmlPartMemoryTest, PartsParsedAtOnceOnTwoThreadsAreFreedOnAThird) {
    const std::string xml = paragraphs(XmlPartMemory::kSmallestPart + 1000);
    Parsed first;
    Parsed second;
    {
        std::jthread one([&] { first = parse(xml, xml.size()); });
        std::jthread two([&] { second = parse(xml, xml.size()); });
    }
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_TRUE(first.mapped && second.mapped);
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 2); // the spare serves one of them at most

    std::jthread([&] { first.document.reset(); }).join();
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 1);
    EXPECT_EQ(written(*second.document), xml); // untouched by the other's going
    std::jthread([&] { second.document.reset(); }).join();
    EXPECT_EQ(XmlPartMemory::sparesKept(), 2) << "both kept, for the next two large parts";
}

// Parts alive at once whose mappings together touch more than the bound: once they are freed,
// the largest are kept within it and the others given back.
TEST_F(XmlPartMemoryTest, TheMappingsKeptHoldNoMoreThanTheirBound) {
    std::vector<Parsed> parts;
    std::size_t touched = 0;
    for (std::size_t extra = 0; touched <= XmlPartMemory::kSpareBytes; extra += 100000) {
        const std::string xml = paragraphs(XmlPartMemory::kSmallestPart + extra);
        const std::size_t before = XmlPartMemory::bytesInUse();
        parts.push_back(parse(xml, xml.size()));
        ASSERT_TRUE(parts.back().ok && parts.back().mapped);
        touched += XmlPartMemory::bytesInUse() - before;
    }
    const int made = int(parts.size());
    parts.clear();
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 0);
    EXPECT_GE(XmlPartMemory::sparesKept(), 1);
    EXPECT_LT(XmlPartMemory::sparesKept(), made) << "some given back";
    EXPECT_LE(XmlPartMemory::spareBytes(), XmlPartMemory::kSpareBytes);
    EXPECT_GT(XmlPartMemory::spareBytes(), XmlPartMemory::kSpareBytes / 2) << "kept up to it";
}

TEST_F(XmlPartMemoryTest, WhatOverflowsTheMappingComesFromTheHeap) {
    // Announced as the smallest large part but twice as long, in the densest XML: the nodes
    // need several times the mapping set aside for the announced size.
    std::string xml = "<r>";
    while (xml.size() < 2 * XmlPartMemory::kSmallestPart)
        xml += "<a/>";
    xml += "</r>";
    Parsed parsed = parse(xml, XmlPartMemory::kSmallestPart);
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.mapped);
    std::size_t nodes = 0;
    for (pugi::xml_node node = parsed.document->child("r").first_child(); node;
         node = node.next_sibling())
        ++nodes;
    EXPECT_EQ(nodes, (xml.size() - 7) / 4);
    parsed.document.reset();
}

TEST_F(XmlPartMemoryTest, APartThatFailsToParseLeavesNothingInUse) {
    std::string xml = paragraphs(XmlPartMemory::kSmallestPart + 1000);
    xml.resize(xml.size() - 3); // the closing tag cut off
    Parsed parsed = parse(xml, xml.size());
    EXPECT_FALSE(parsed.ok);
    parsed.document.reset();
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 0);
}

} // namespace
