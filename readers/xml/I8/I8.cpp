/*
 * Binds i8.xml to the interfaces declared in I8.h. The collection keeps a vector of the root's
 * "Computer" elements in document order. Each item it hands out wraps one of those nodes, so every
 * getter and setter reads or writes the XML directly, and integers are parsed again on each read.
 * The vector is filled only at construction; after that it follows only the changes made through
 * this collection.
 */
#include "I8.h"

#include "IntegerText.h"
#include "Messages.h"
#include "XmlNames.h"

#include <stdexcept>

namespace clientlist::i8 {

namespace {

constexpr std::string_view kRootName = kI8XmlRoot;
constexpr std::string_view kItemName = "Computer";

class TXMLComputerType : public IXMLComputerType {
  public:
    explicit TXMLComputerType(XmlNode node) : node_(std::move(node)) {}
    const XmlNode& node() const { return node_; }

    std::string GetName() const override { return node_.Attribute("Name"); }
    int32_t GetStatus() const override { return Integer("Status"); }
    std::string GetMacAddr() const override { return node_.ChildText("MacAddr"); }
    std::string GetNetAddr() const override { return node_.ChildText("NetAddr"); }
    std::string GetGateway() const override { return node_.ChildText("Gateway"); }
    std::string GetRegSvr() const override { return node_.ChildText("RegSvr"); }
    std::string GetDescription() const override { return node_.ChildText("Description"); }
    int32_t GetCahceSize() const override { return Integer("CahceSize"); }
    int32_t GetSpeedLimit() const override { return Integer("SpeedLimit"); }
    int32_t GetIOTimeout() const override { return Integer("IOTimeout"); }
    std::string GetResolution() const override { return node_.ChildText("Resolution"); }
    std::string GetBootFile() const override { return node_.ChildText("BootFile"); }

    void SetName(std::string_view value) override { node_.SetAttribute("Name", value); }
    void SetStatus(int32_t value) override { SetInteger("Status", value); }
    void SetMacAddr(std::string_view value) override { node_.SetChildText("MacAddr", value); }
    void SetNetAddr(std::string_view value) override { node_.SetChildText("NetAddr", value); }
    void SetGateway(std::string_view value) override { node_.SetChildText("Gateway", value); }
    void SetRegSvr(std::string_view value) override { node_.SetChildText("RegSvr", value); }
    void SetDescription(std::string_view value) override { node_.SetChildText("Description", value); }
    void SetCahceSize(int32_t value) override { SetInteger("CahceSize", value); }
    void SetSpeedLimit(int32_t value) override { SetInteger("SpeedLimit", value); }
    void SetIOTimeout(int32_t value) override { SetInteger("IOTimeout", value); }
    void SetResolution(std::string_view value) override { node_.SetChildText("Resolution", value); }
    void SetBootFile(std::string_view value) override { node_.SetChildText("BootFile", value); }

  private:
    // An absent or empty element reads as 0; any other text must be an integer.
    int32_t Integer(std::string_view element) const {
        std::string text = node_.ChildText(element);
        if (text.empty()) return 0;
        std::optional<int32_t> value = ParseInt32(text);
        if (!value) throw XmlError(Say<Msg::NotAValidInteger>(text));
        return *value;
    }
    // Writes the value in decimal, e.g. -5 becomes "-5", so Integer reads back the same number.
    void SetInteger(std::string_view element, int32_t value) { node_.SetChildText(element, std::to_string(value)); }

    XmlNode node_;
};

class TXMLCollectionsTypeI8 : public IXMLCollectionsTypeI8 {
  public:
    // Fills items_ once here, so Count and the indexes describe the document as it was when bound.
    explicit TXMLCollectionsTypeI8(XmlNode root) : root_(std::move(root)) { Refresh(); }

    int Count() const override { return static_cast<int>(items_.size()); }

    void Clear() override {
        // Takes every node out of the document before emptying the vector, so the document and
        // items_ stay in step.
        for (XmlNode& item : items_) item.Remove();
        items_.clear();
    }

    void Delete(int index) override {
        // CheckedIndex throws before anything changes, so after it passes both the node removal
        // and the erase at the same index are in range.
        items_.at(CheckedIndex(index)).Remove();
        items_.erase(items_.begin() + index);
    }

    int Remove(const IXMLComputerType& item) override {
        // An item of another implementation casts to null, so the loop never runs and the result
        // is -1; matching is by node identity, not by equal values.
        const auto* computer = dynamic_cast<const TXMLComputerType*>(&item);
        for (size_t i = 0; computer && i < items_.size(); ++i)
            if (items_[i].SameNode(computer->node())) {
                Delete(static_cast<int>(i));
                return static_cast<int>(i);
            }
        return -1;
    }

    std::shared_ptr<IXMLComputerType> Computer(int index) override {
        // Each call builds a new wrapper around the indexed node.
        return std::make_shared<TXMLComputerType>(items_.at(CheckedIndex(index)));
    }

    std::shared_ptr<IXMLComputerType> Add() override {
        // Appends as the root's last child, so pushing to the end of items_ keeps document order.
        items_.push_back(root_.AppendElement(kItemName));
        return std::make_shared<TXMLComputerType>(items_.back());
    }

    std::shared_ptr<IXMLComputerType> Insert(int index) override {
        // Index Count is accepted and appends; any other index must name an existing item, since
        // the new element goes before it. With 3 items, Insert(3) appends and Insert(4) throws
        // out_of_range.
        if (index == Count()) return Add();
        XmlNode item = root_.InsertElementBefore(kItemName, items_.at(CheckedIndex(index)));
        items_.insert(items_.begin() + index, item);
        return std::make_shared<TXMLComputerType>(item);
    }

  private:
    void Refresh() {
        items_.clear();
        for (const XmlNode& child : root_.ChildNodes())
            if (child.IsElement() && child.Name() == kItemName) items_.push_back(child);
    }
    size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<size_t>(index);
    }

    XmlNode root_;
    std::vector<XmlNode> items_; // the "Computer" children in document order
};

} // namespace

std::shared_ptr<IXMLCollectionsTypeI8> BindCollectionsRoot(XmlDocument& document) {
    // Only an empty document gets a new root; an existing one is kept and must carry the expected
    // name, compared exactly with ==.
    XmlNode root = document.IsEmpty() ? document.CreateDocumentElement(kRootName) : document.DocumentElement();
    if (root.Name() != kRootName) throw XmlError(Say<Msg::XmlWrongRoot>(root.Name(), kRootName));
    return std::make_shared<TXMLCollectionsTypeI8>(root);
}

} // namespace clientlist::i8
