// Typed binding of i8.xml: the root element "Collections" as a collection of computers, each
// "Computer" element as an object with twelve properties (an attribute "Name" and eleven
// child elements). Names are matched exactly, letter case included.
#pragma once

#include "XmlDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist::i8 {

class IXMLComputerType {
  public:
    virtual ~IXMLComputerType() = default;

    virtual std::string GetName() const = 0;
    virtual int32_t GetStatus() const = 0;
    virtual std::string GetMacAddr() const = 0;
    virtual std::string GetNetAddr() const = 0;
    virtual std::string GetGateway() const = 0;
    virtual std::string GetRegSvr() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual int32_t GetCahceSize() const = 0; // the product's own spelling
    virtual int32_t GetSpeedLimit() const = 0;
    virtual int32_t GetIOTimeout() const = 0;
    virtual std::string GetResolution() const = 0;
    virtual std::string GetBootFile() const = 0;

    virtual void SetName(std::string_view value) = 0;
    virtual void SetStatus(int32_t value) = 0;
    virtual void SetMacAddr(std::string_view value) = 0;
    virtual void SetNetAddr(std::string_view value) = 0;
    virtual void SetGateway(std::string_view value) = 0;
    virtual void SetRegSvr(std::string_view value) = 0;
    virtual void SetDescription(std::string_view value) = 0;
    virtual void SetCahceSize(int32_t value) = 0;
    virtual void SetSpeedLimit(int32_t value) = 0;
    virtual void SetIOTimeout(int32_t value) = 0;
    virtual void SetResolution(std::string_view value) = 0;
    virtual void SetBootFile(std::string_view value) = 0;
};

class IXMLCollectionsTypeI8 {
  public:
    virtual ~IXMLCollectionsTypeI8() = default;

    // The node collection: its items are the root's child elements named "Computer".
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    // Removes the item and returns the index it had, or -1 when it is no item of this collection.
    virtual int Remove(const IXMLComputerType& item) = 0;

    virtual std::shared_ptr<IXMLComputerType> Computer(int index) = 0;
    virtual std::shared_ptr<IXMLComputerType> Add() = 0;
    virtual std::shared_ptr<IXMLComputerType> Insert(int index) = 0;
};

// Binds the document's root. An empty document gets a new root "Collections"; a root of any
// other name raises XmlError.
std::shared_ptr<IXMLCollectionsTypeI8> BindCollectionsRoot(XmlDocument& document);

} // namespace clientlist::i8
