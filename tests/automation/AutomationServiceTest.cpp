/*
 * Tests the automation service through the fixture's session, whose clock records each wait
 * instead of sleeping. The tests cover starting and stopping the server, including a start that
 * fails at the name service, and show that unknown commands are acknowledged without effect.
 * Queries answer in a reply file that each later command replaces or removes. Opening and closing
 * release exactly the document references the service took, and closing all saves every document,
 * counted through the will-save notification and the recorded waits.
 */
#include <filesystem>
#include <string>

#include "tests/automation/AutomationFixture.h"

namespace {

TEST_F(AutomationServiceTest, ServerStartsStopsAndUndoesAFailedStart) {
  // Request and poke transactions answer 0. After the stop, a connection to "QRNVESK" gets no
  // conversation (0).
  EXPECT_EQ(gDdeRegistered, 1);
  EXPECT_EQ(DdeTransact(conversation, kDdeRequest, "item", {}), 0u);
  EXPECT_EQ(DdeTransact(conversation, kDdePoke, "item", {}), 0u);
  EXPECT_TRUE(StopDdeServer());
  EXPECT_EQ(gDdeRegistered, 0);
  EXPECT_EQ(DdeConnect("QRNVESK", ""), 0u);
  EXPECT_TRUE(StopDdeServer());  // stopping a stopped service is no failure

  // Another server holds the name: the start fails at the name service and leaves nothing behind.
  std::uint32_t other = 0;
  // A second instance registers "qrnvesk", so the start fails even though the name differs from
  // "QRNVESK" only in case. The globals checked below show that the failed start undid its
  // registration, instance and service string.
  ASSERT_TRUE(DdeOpenInstance(other, &DdeServerCallback, 0));
  const DdeString name = DdeMakeString(other, "qrnvesk", kDdeCodePageAnsi);
  ASSERT_TRUE(DdeNameService(other, name, DdeNameAction::Register));
  EXPECT_FALSE(StartDdeServer());
  EXPECT_EQ(gDdeRegistered, 0);
  EXPECT_EQ(gDdeInstance, 0u);
  EXPECT_EQ(gDdeService, nullptr);
  EXPECT_TRUE(DdeCloseInstance(other));
  // Once the other instance is closed, the name is free and the start succeeds, so the test ends
  // with the service running as it began.
  EXPECT_TRUE(StartDdeServer());
}

// Command words are case sensitive ("Set"), and a word without its semicolon is unknown. Every
// case is acknowledged, but no view opens and no wait is recorded.
TEST_F(AutomationServiceTest, UnknownCommandsAreAcknowledgedAndDoNothing) {
  for (const char* command :
       {"Set;0;10;10;50;50;1;150;3;qrn;", "removeallzones", "", "nonsense;", "openpdf"}) {
    EXPECT_EQ(Execute(command), kDdeAck) << command;
  }
  EXPECT_EQ(Views(), 0u);
  EXPECT_EQ(clock.SleptMilliseconds(), 0u);
}

TEST_F(AutomationServiceTest, QueriesAnswerInAFreshReplyFile) {
  // Without a document the query is refused and writes no reply file.
  EXPECT_EQ(Execute("getnumpages;"), 0u);
  EXPECT_FALSE(ReplyExists());
  ASSERT_EQ(Execute("openpdf;" + kExamples + "columns.pdf;qrn;"), kDdeAck);
  EXPECT_EQ(clock.SleptMilliseconds(), 500u);

  EXPECT_EQ(Execute("getnumpages;"), kDdeAck);
  EXPECT_EQ(Reply(), "2");
  EXPECT_EQ(Execute("getpagecropbox;0;"), kDdeAck);
  EXPECT_EQ(Reply(), "0.000000 792.000000 612.000000 0.000000");

  // A failed or misjudged query leaves no earlier answer behind.
  for (const char* command :
       {"getpagecropbox;2;", "getpagecropbox;-1;", "getpagecropbox;9999999999;", "getnumpages"}) {
    // A successful query is made first, so a missing reply file afterwards shows the next command
    // removed it.
    ASSERT_EQ(Execute("getnumpages;"), kDdeAck);
    // "getnumpages" without its semicolon is an unknown command and is acknowledged, yet it still
    // leaves no earlier answer behind.
    EXPECT_EQ(Execute(command), std::string(command) == "getnumpages" ? kDdeAck : 0u) << command;
    EXPECT_FALSE(ReplyExists()) << command;
  }

  // A link planted at the reply path is not followed.
  folder.Write("target", "keep");
  // A symlink is planted at the reply path. The reply is then written as a regular file in its
  // place, and the link's target keeps its text.
  ASSERT_EQ(symlink(folder.File("target").c_str(), ReplyFilePath().c_str()), 0);
  EXPECT_EQ(Execute("getnumpages;"), kDdeAck);
  EXPECT_EQ(Reply(), "2");
  EXPECT_FALSE(std::filesystem::is_symlink(ReplyFilePath()));
  EXPECT_EQ(folder.Read("target"), "keep");
}

TEST_F(AutomationServiceTest, OpenAndCloseGiveBackExactlyTheReferencesTheyTook) {
  // Both opens are refused, the second for its 301-character path, and neither leaves a document.
  EXPECT_EQ(Execute("openpdf;" + folder.File("missing.pdf") + ";qrn;"), 0u);
  EXPECT_EQ(Execute("openpdf;/" + std::string(300, 'a') + ";qrn;"), 0u);
  EXPECT_EQ(Documents(), 0u);

  // Opened twice: one view, and both references the service took go with it.
  const std::string open = "openpdf;" + kExamples + "paragraphs.pdf;qrn;";
  ASSERT_EQ(Execute(open), kDdeAck);
  // A second open of the same file reuses its view. The one closepdf then releases both
  // references, so Documents drops to 0.
  ASSERT_EQ(Execute(open), kDdeAck);
  EXPECT_EQ(Views(), 1u);
  EXPECT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
  EXPECT_EQ(Views(), 0u);
  EXPECT_EQ(Documents(), 0u);
  EXPECT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);  // no view: nothing to close

  // A document the user opened keeps the user's reference.
  TestDocument user(kPagesPdf);
  // This view holds the user's reference. closepdf closes the view, but the document stays with a
  // count of 1.
  CallHost<acroview::OpenView>(user.doc(), 0);
  EXPECT_EQ(Execute("closepdf;0;qrn;"), kDdeAck);
  EXPECT_EQ(Views(), 0u);
  EXPECT_EQ(Documents(), 1u);
  EXPECT_EQ(clock.SleptMilliseconds(), 5 * 500u);  // the failed opens did not wait
}

// This will-save callback counts its calls in the int passed as clientData.
void CountWillSave(DocHandle, void* clientData) { ++*static_cast<int*>(clientData); }

TEST_F(AutomationServiceTest, CloseAllSavesAndClosesEveryDocument) {
  // With nothing open, close-all is acknowledged and records no wait.
  EXPECT_EQ(Execute("closeallpdfs;1;qrn;"), kDdeAck);
  EXPECT_EQ(clock.SleptMilliseconds(), 0u);

  int saves = 0;
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&CountWillSave), &saves);
  for (const char* name : {"paragraphs.pdf", "columns.pdf", "table.pdf"}) {
    std::filesystem::copy_file(kExamples + name, folder.File(name));
    ASSERT_EQ(Execute("openpdf;" + folder.File(name) + ";qrn;"), kDdeAck) << name;
  }
  ASSERT_EQ(Views(), 3u);
  EXPECT_EQ(Execute("closeallpdfs;1;qrn;"), kDdeAck);
  EXPECT_EQ(Views(), 0u);
  EXPECT_EQ(Documents(), 0u);
  EXPECT_EQ(saves, 3);
  // The recorded waits come to 3 * 500 + 3 * (100 + 100) = 2700 ms for three opens and three saved
  // closes.
  EXPECT_EQ(clock.SleptMilliseconds(), 3 * 500u + 3 * (100u + 100u));
  for (const char* name : {"paragraphs.pdf", "columns.pdf", "table.pdf"}) {
    std::ifstream original(kExamples + name, std::ios::binary);
    const std::string before(std::istreambuf_iterator<char>(original), {});
    // Each copy was saved, so its bytes differ from the example it was copied from.
    EXPECT_NE(folder.Read(name), before) << "saved " << name;
  }
}

}  // namespace
