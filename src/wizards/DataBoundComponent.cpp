/*
 * Builds the data-bound table in the page from a DataBoundAnswers. InsertDataBoundComponent drives
 * the rest: it checks the answers and the connect string before touching the page, gets a position
 * from FindComponentPlace, puts a marker element there and then hangs the data-source object, its
 * parameters, the form, the field rows and the navigation buttons below it. One generated id ties
 * these parts together, so the object, the boxes and the button scripts must carry the same
 * string. The small text functions turn single answers into parameter values, and
 * RememberDatabaseName notes a text file once its table is built.
 */
#include "wizards/DataBoundComponent.h"

#include <memory>

#include "commands/InsertCommands.h"
#include "commands/ToolsCommands.h"
#include "elements/ComponentElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/OdbcCatalog.h"

namespace {

// The class decides which PARAM names are understood, so these two must stay in step with
// AppendSourceParams: DataURL, FieldDelim and Sort go to the first, SERVER, Connect and SQL to the
// second.
constexpr char kTdcClassId[] = "clsid:333C7BC4-460F-11D0-BC04-0080C7055A83";
constexpr char kRdsClassId[] = "clsid:BD96C556-65A3-11D0-983A-00C04FC29E33";
// The recent data-file list takes new names while it holds fewer.
constexpr int kDatabaseNameLimit = 29;

// The value is stored as written, quotes included, so the caller quotes it first. Without tag
// tables the attribute gets code 0 and is known by its name alone.
ParsedAttribute Attribute(const std::string& name, const std::string& value)
{
    const CTagTables* tables = AppTagTables();
    return {tables ? tables->FindAttributeCodeAnyCase(name) : 0, name, value};
}

// A new element of tag appended as parent's last child; null when it
// cannot be made.
CElement* Append(CRazoruDoc& doc, CElement* parent, int tag)
{
    // The parent is checked too, so calls can be chained or nested: when an outer element could
    // not be made, the inner calls return null as well and leave the document alone.
    std::unique_ptr<CElement> element = CreateElementOfTag(&doc, tag);
    if (!element || !parent)
        return nullptr;
    CTreeNode* node = doc.AppendChild(parent, std::move(element));
    return node ? node->GetElement() : nullptr;
}

// Quotes the name itself but takes the value already quoted, because some values are fixed words
// and others are user text that goes through QuoteUserText.
void AppendParam(CRazoruDoc& doc, CElement* object, const std::string& name, const std::string& value)
{
    std::unique_ptr<CElement> param = CreateElementOfTag(&doc, TAG_PARAM);
    if (!param)
        return;
    param->SetAttributes(
        std::vector<ParsedAttribute>{Attribute("NAME", QuotedText(name)), Attribute("VALUE", value)});
    doc.AppendChild(object, std::move(param));
}

// The PARAMs of the data source, in their order.
void AppendSourceParams(CRazoruDoc& doc, CElement* object, const DataBoundAnswers& answers,
                        const std::string& connect)
{
    // The two kinds share no parameter names. The text branch returns early so that none of the
    // server parameters reach a text source.
    if (answers.textSource) {
        AppendParam(doc, object, "DataURL", QuoteUserText(answers.sourceFile));
        // "{none}" and a lone double quote write no TextQualifier at all; a qualifier such as ' is
        // written out.
        if (answers.qualifier != "{none}" && answers.qualifier != "\"")
            AppendParam(doc, object, "TextQualifier", QuoteUserText(answers.qualifier));
        AppendParam(doc, object, "FieldDelim", QuoteUserText(DelimiterText(answers.delimiterName)));
        AppendParam(doc, object, "UseHeader", QuotedText("True"));
        std::string sort;
        // The direction travels inside the value: key "City" gives "City" when ascending and
        // "-City" when descending. No sort still writes the parameter, as an empty quoted string,
        // which FillFromComponent reads back as kNoSort.
        if (answers.sortOrder == kSortAscending)
            sort = QuoteUserText(answers.sortKey);
        else if (answers.sortOrder == kSortDescending)
            sort = QuoteUserText("-" + answers.sortKey);
        else
            sort = "\"\"";
        AppendParam(doc, object, "Sort", sort);
        return;
    }
    AppendParam(doc, object, "SERVER", QuoteUserText(answers.server));
    AppendParam(doc, object, "Connect", QuoteUserText(connect));
    // Here direction and column are separate parameters, and both are left out when there is no
    // sort.
    if (answers.sortOrder != kNoSort) {
        AppendParam(doc, object, "SortDirection",
                    QuotedText(answers.sortOrder == kSortAscending ? "TRUE" : "FALSE"));
        AppendParam(doc, object, "SortColumn", QuoteUserText(answers.sortKey));
    }
    AppendParam(doc, object, "SQL", QuoteUserText(SelectAllStatement(answers.table)));
}

// Where the component goes: the BODY to append to, or the element to put
// it before or after. Splits a text run at the caret and lifts the place
// out of its paragraph.
struct ComponentPlace {
    // Either body or reference is set. When body is set it wins, and after is not looked at.
    CElement* body = nullptr;
    CElement* reference = nullptr;
    bool after = false;
};

ComponentPlace FindComponentPlace(CCommandTarget& target, CElement* current)
{
    ComponentPlace place;
    CPageTree* tree = target.Tree();
    if (!current) {
        place.body = target.BodyElement();
        return place;
    }
    if (current == target.BodyElement()) {
        place.body = current;
        return place;
    }
    CElement* reference = current;
    const int offset = current->GetCaretOffset();
    place.after = offset != 0;
    // For the run "Hello" with the caret at 2, 0 < 2 < 5 holds, so the run is split and the
    // component goes between "He" and "llo". At 0 or 5 nothing is split: 0 places it before the
    // run, 5 after it.
    if (current->IsTextRun() && offset > 0 && offset < static_cast<int>(current->GetText().size())) {
        // An empty selection at the caret: the run keeps the text before it.
        ElementRange& range = current->Selection();
        range.startOffset = range.endOffset = offset;
        range.endLine = range.startLine;
        range.endColumn = range.startColumn;
        tree->SplitTextAtSelection(current->GetTreeNode(), true);
        place.after = true;
    }
    // The list ends with 0. The cell tags are in it so that a caret in a table cell stops at the
    // cell, and a paragraph around the whole table is not taken for the caret's own; the lift is
    // done only when the block found is a P.
    static constexpr int kBlocks[] = {TAG_P, TAG_TD, TAG_TH, 0};
    CElement* block = reference->FindEnclosing(kBlocks, true);
    if (block && block->GetTagCode() == TAG_P && block->GetTreeNode() && block->GetTreeNode()->GetParent()) {
        tree->LiftNode(block->GetTreeNode()->GetParent(), reference->GetTreeNode());
        // From here the paragraph is the reference, so the component becomes its neighbour and not
        // its child.
        reference = block;
    }
    place.reference = reference;
    return place;
}

CElement* AddButton(CCommandTarget& target, CElement* anchor, const std::string& name,
                    const std::string& value, const std::string& script)
{
    return InsertOnclickButton(target, anchor, QuotedText(name), QuotedText("BUTTON"), QuotedText(value),
                               script);
}

} // namespace

std::string DelimiterText(const std::string& name)
{
    if (ascii::EqualsNoCase(name, "Comma"))
        return ",";
    if (ascii::EqualsNoCase(name, "Semicolon"))
        return ";";
    if (ascii::EqualsNoCase(name, "Space"))
        return " ";
    if (ascii::EqualsNoCase(name, "Tab"))
        return "\t";
    return name;
}

// "ODBC;DSN=Sales;UID=ann;PWD=x" gives "DSN=Sales;UID=ann", since just the source and the user id
// are copied. The keys start with a semicolon to keep DSN apart from FileDSN, where those letters
// follow an "e". A user id without a source still gives an empty result.
std::string DataSourceConnectValue(const std::string& connect)
{
    std::string value;
    if (const std::string dsn = ConnectStringValue(connect, ";DSN"); !dsn.empty())
        value = "DSN=" + dsn;
    else if (const std::string file = ConnectStringValue(connect, ";FileDSN"); !file.empty())
        value = "FileDSN = " + file;
    else
        return std::string();
    if (const std::string user = ConnectStringValue(connect, ";UID"); !user.empty())
        value += ";UID=" + user;
    return value;
}

std::string SelectAllStatement(const std::string& table)
{
    // Plain means ASCII letters, digits and underscores with no leading digit. "Orders" is used
    // bare, "2nd Orders" becomes "2nd Orders" in double quotes, and a"b becomes "a""b". The
    // quoting here is for SQL; the caller quotes the whole statement again for the attribute.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool plain = !table.empty() && !isDigit(table[0]);
    for (const char c : table)
        plain = plain && (ascii::IsAlpha(c) || isDigit(c) || c == '_');
    if (plain)
        return "SELECT * FROM " + table;
    std::string quoted = "\"";
    for (const char c : table) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return "SELECT * FROM " + quoted + "\"";
}

bool InsertDataBoundComponent(CCommandTarget& target, const DataBoundAnswers& answers)
{
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    // These checks and the connect check below come before RecordUndo, so refused answers leave
    // neither a page change nor an undo step.
    if (!doc || !tree || answers.fields.empty())
        return false;
    if (answers.textSource ? answers.sourceFile.empty() : answers.table.empty())
        return false;
    std::string connect;
    if (!answers.textSource) {
        connect = DataSourceConnectValue(answers.connectString);
        if (connect.empty()) {
            GetPromptService().MessageBox(
                LoadStringOr(IDS_FILE_DSN_WARNING,
                             "File DSN may not be displayed correctly. Try using System DSN instead."),
                PromptButtons::OK, PromptIcon::Warning);
            return false;
        }
    }
    CInputView& view = target.View();
    // The result is kept because the failure paths may discard only a step recorded here; if none
    // was recorded, the newest one belongs to an earlier action.
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);

    CElement* current = target.CurrentElement();
    if (!current) {
        // With no current element the page may have no body yet. One is made first, as
        // FindComponentPlace then returns the body to append to.
        if (!doc->BuildPageSkeleton(&view, false) || !target.BodyElement()) {
            if (recorded)
                target.DiscardNewestUndo();
            return false;
        }
    } else if (current->IsSelected()) {
        view.Deletion().DeleteSelection(false);
        // Read again because the deletion may have removed the element that was current.
        current = target.CurrentElement();
    }
    const ComponentPlace place = FindComponentPlace(target, current);

    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_RAZADI);
    if (!made || (!place.body && !place.reference)) {
        if (recorded)
            target.DiscardNewestUndo();
        return false;
    }
    std::vector<ParsedAttribute> markerAttributes{
        Attribute(kComponentTypeName,
                  QuotedText(answers.textSource ? LoadStringOr(IDS_DELIMITED_DATABASE, "DELIMITED DATABASE")
                                                : LoadStringOr(IDS_DSN_DATABASE, "DSN DATABASE")))};
    if (answers.textSource)
        markerAttributes.push_back(Attribute("BORDER", QuotedText("Show")));
    made->SetAttributes(markerAttributes);
    CTreeNode* markerNode = place.body    ? doc->AppendChild(place.body, std::move(made))
                            : place.after ? doc->InsertAfter(place.reference, std::move(made))
                                          : doc->InsertBefore(place.reference, std::move(made));
    CElement* marker = markerNode ? markerNode->GetElement() : nullptr;
    if (!marker)
        return false;

    // The data-source OBJECT, numbered by the view's shared counter.
    int& counter = target.CommandMemory().m_nDataObjectCounter;
    // A counter of 3 gives "TDC3" or "RDS3" and moves on to 4. Both kinds draw on the same
    // counter. The id is fixed here once, as DATASRC ("#TDC3") and the button scripts refer to the
    // object by it.
    const std::string id = (answers.textSource ? "TDC" : "RDS") + std::to_string(counter++);
    CElement* object = nullptr;
    // An element of the unknown-tag row named OBJECT, as the reader makes
    // one (OBJECT's own class would not keep these attributes).
    const CTagTables* tables = AppTagTables();
    const TagTableEntry* unknownRow = tables ? tables->FindTagByCode(TAG_UNKNOWN) : nullptr;
    // A copy is renamed, so the shared table's row for unknown tags keeps its own name.
    TagTableEntry objectRow = unknownRow ? *unknownRow : TagTableEntry{};
    objectRow.name = "OBJECT";
    if (std::unique_ptr<CElement> made2 = unknownRow ? CreateElementOfRow(doc, objectRow) : nullptr) {
        made2->SetAttributes(std::vector<ParsedAttribute>{
            Attribute("ID", QuotedText(id)),
            Attribute("CLASSID", QuotedText(answers.textSource ? kTdcClassId : kRdsClassId)),
            Attribute("WIDTH", QuotedText("0")), Attribute("HEIGHT", QuotedText("0"))});
        if (CTreeNode* node = doc->AppendChild(marker, std::move(made2)))
            object = node->GetElement();
    }
    if (object)
        AppendSourceParams(*doc, object, answers, connect);

    // The FORM's paragraph with the table of bound boxes.
    CElement* form = Append(*doc, marker, TAG_FORM);
    CElement* paragraph = Append(*doc, form, TAG_P);
    CElement* table = Append(*doc, paragraph, TAG_TABLE);
    for (const std::string& field : answers.fields) {
        CElement* row = Append(*doc, table, TAG_TR);
        CElement* labelCell = Append(*doc, row, TAG_TD);
        if (CElement* run = Append(*doc, Append(*doc, labelCell, TAG_P), TAG_TEXT))
            run->SetText(field);
        CElement* boxCell = Append(*doc, row, TAG_TD);
        std::unique_ptr<CElement> input = CreateElementOfTag(doc, TAG_INPUT);
        if (!input || !boxCell)
            continue;
        // The label shows the field as given, while ID and DATAFLD use it without quotes.
        const std::string name = StripQuotes(field);
        input->SetAttributes(std::vector<ParsedAttribute>{
            Attribute("TYPE", QuotedText("TEXT")), Attribute("ID", QuoteUserText(name)),
            Attribute("DATASRC", QuotedText("#" + id)), Attribute("DATAFLD", QuoteUserText(name))});
        doc->AppendChild(boxCell, std::move(input));
    }

    // The four buttons after the table, inside the FORM's paragraph.
    CElement* last = table;
    // Each button is anchored to the one before it, which yields the order first, previous, next,
    // last. Anchoring all of them to the table would reverse it.
    if (last) {
        last = AddButton(target, last, "cmdNavFirst", " << ", QuotedText(id + ".recordset.MoveFirst()"));
        // MovePrevious on the first record leaves the recordset before it, with BOF set and no
        // record to show, so the script steps back onto the first. The next button does the same
        // at the other end with EOF and MoveLast.
        last = AddButton(target, last, "cmdNavPrev", " < ",
                         QuotedText(id + ".recordset.MovePrevious(); if (" + id + ".recordset.BOF)" + id +
                                    ".recordset.MoveFirst();"));
        last = AddButton(target, last, "cmdNavNext", " > ",
                         QuotedText(id + ".recordset.MoveNext(); if (" + id + ".recordset.EOF)" + id +
                                    ".recordset.MoveLast();"));
        last = AddButton(target, last, "cmdNavLast", " >> ", id + ".recordset.MoveLast()");
    }

    if (last) {
        view.SetCurrentElement(last, true);
        CPageTree::SetCaretAtEdge(last, 2);
    }
    target.SetModified(true);
    // A run that only held the caret's place gives it to the component.
    if (current && current != last && current->IsTextRun() && current->IsPlaceholder() &&
        current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), &view);
    target.InvalidateElement(nullptr, true, true, true);
    if (answers.textSource)
        RememberDatabaseName(answers.sourceFile);
    view.RequestInventoryRefresh();
    return true;
}

void RememberDatabaseName(const std::string& path)
{
    CAppHoldings* app = AppHoldings();
    if (!app || path.empty())
        return;
    RecentList& list = app->Recent(CAppHoldings::RecentListId::DatabaseName);
    // A name already listed keeps its position; it is not moved to the end.
    for (int i = 0; i < list.count && i < kRecentListSize; ++i)
        if (ascii::EqualsNoCase(list.entries[static_cast<size_t>(i)], path))
            return;
    // With 28 names the new one goes to index 28 and the count becomes 29; from then on new names
    // are dropped and the old ones stay.
    if (list.count < kDatabaseNameLimit)
        list.entries[static_cast<size_t>(list.count++)] = path;
}
