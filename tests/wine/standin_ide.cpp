/*
 * Presents the IDE model as COM automation objects, so that late-bound client code can drive it.
 * One factory function per kind of object gives standIn a function that builds the member table:
 * name, DISPID, getter or method, and a setter where the property can be written. Members wrap
 * what the model returns with the next factory, so the tree unfolds from the VBE object as the
 * client walks it. Objects passed back in are turned into their model again with modelOf. One
 * shared, constant context selects the host to play and its variations, and refusals are thrown as
 * RuntimeError.
 */
#include "tests/wine/standin_ide.h"

#include <string>
#include <utility>

#include "ide/command_bars.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "tests/wine/standin_events.h"
#include "tests/wine/standin_object.h"

namespace kelmora::wine {

namespace {

using com::Variant;

// What every object of one stand-in IDE shares.
struct Context {
  // Fixed when the VBE object is made. The member functions hold the context by shared pointer, so
  // it lives as long as any object that still needs it.
  StandInOptions options;
};
using ContextPtr = std::shared_ptr<const Context>;

bool inVba(const Context& ctx) { return ctx.options.host == ide::HostKind::Vba; }

// Our own identifier for the stand-in of the forms library's common control
// interface: nothing of ours asks for it, so its real one is not needed.
constexpr IID kCommonControlIid = com::makeGuid("{7A3E51C2-9D04-4B8F-A6E2-3C15B0D94F71}");

// The type a component has in the host the stand-in plays.
int32_t typeIn(const Context& ctx, const ide::VBComponent& m) {
  // In VB6 the model's own type stands. In VBA the list of document modules is asked first, so a
  // form whose name is listed there reports a document module and not a user form.
  if (!inVba(ctx)) return m.Type();
  if (ctx.options.documentModules.contains(m.Name())) return ide::kDocumentModule;
  return m.Type() == ide::kVBForm ? ide::kUserForm : m.Type();
}

// What the VBA editor answers a SaveAs of a project or component: its
// projects are saved with their document, by the user.
[[noreturn]] void noSaveAs() { throw core::RuntimeError(440, "Method 'SaveAs' of object failed"); }

// Used for every text result, so that a string leaves here as a Variant built from text.
Variant text(const std::string& value) { return Variant(std::string_view(value)); }

// A numeric index or a name: the two forms of Item.
bool isName(const Variant& v) { return v.raw().vt == VT_BSTR; }

// For arguments that must be an object of the given kind: anything modelOf cannot resolve raises
// error 13. Property setters such as ActiveVBProject call modelOf directly and pass even an empty
// result on to the model.
template <class T>
std::shared_ptr<T> required(const Variant& v) {
  auto model = modelOf<T>(v);
  if (!model) throw core::RuntimeError(13, "Type mismatch");
  return model;
}

// Declared ahead because the factories refer to one another in circles: a project gives its
// components, and these give back their parent project.
Variant vbe(std::shared_ptr<ide::VBE>, ContextPtr);
Variant projects(std::shared_ptr<ide::VBProjects>, ContextPtr);
Variant project(std::shared_ptr<ide::VBProject>, ContextPtr);
Variant components(std::shared_ptr<ide::VBComponents>, ContextPtr);
Variant component(std::shared_ptr<ide::VBComponent>, ContextPtr);
Variant codeModule(std::shared_ptr<ide::CodeModule>, ContextPtr);
Variant codePane(std::shared_ptr<ide::CodePane>, ContextPtr);
Variant window(std::shared_ptr<ide::Window>);
Variant designer(std::shared_ptr<ide::Designer>);
Variant userForm(std::shared_ptr<ide::Designer>, ContextPtr);
Variant controls(std::shared_ptr<ide::VBControls>);
Variant control(std::shared_ptr<ide::VBControl>);
Variant properties(std::shared_ptr<ide::Properties>);
Variant property(std::shared_ptr<ide::Property>);
Variant commandBars(std::shared_ptr<ide::CommandBars>, ContextPtr);
// The context may be absent here, since a menu control asked for its Parent has none to pass on.
Variant commandBar(std::shared_ptr<ide::CommandBar>, ContextPtr = nullptr);
Variant barControls(std::shared_ptr<ide::CommandBarControls>);
Variant events(std::shared_ptr<ide::Events>, ContextPtr);

Variant vbe(std::shared_ptr<ide::VBE> model, ContextPtr ctx) {
  // The members capture the model and the context by value, so each object keeps alive what it
  // needs even after the client has released the object it came from.
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBE>& m) {
    std::vector<Member> members{
        {"VBProjects", 1, [m, ctx](const Args&) { return projects(m->VBProjects(), ctx); }},
        {"ActiveVBProject", 2, [m, ctx](const Args&) { return project(m->ActiveVBProject(), ctx); },
         [m](const Args&, const Variant& v) { m->ActiveVBProject(modelOf<ide::VBProject>(v)); }},
        {"ActiveCodePane", 3, [m, ctx](const Args&) { return codePane(m->ActiveCodePane(), ctx); },
         [m](const Args&, const Variant& v) { m->ActiveCodePane(modelOf<ide::CodePane>(v)); }},
        {"CommandBars", 4, [m, ctx](const Args&) { return commandBars(m->CommandBars(), ctx); }},
        {"Events", 5, [m, ctx](const Args&) { return events(m->Events(), ctx); }},
        {"LastUsedPath", 6, [m](const Args&) { return text(m->LastUsedPath()); },
         [m](const Args&, const Variant& v) { m->LastUsedPath(v.toString()); }},
    };
    // The two hosts differ in which members exist and not only in their values: the VBA editor
    // gets no FullName at all, and its Version is 7.01 where VB6 gives 6.00.
    if (ctx->options.host == ide::HostKind::Vb6) {
      members.push_back({"FullName", 8, [](const Args&) { return Variant(std::string_view("C:\\IDE\\VB6.EXE")); }});
      members.push_back({"Version", 9, [](const Args&) { return Variant(std::string_view("6.00")); }});
    } else {
      members.push_back({"Version", 9, [](const Args&) { return Variant(std::string_view("7.01")); }});
    }
    // Without the option the member is left out of the table, which is a different case for the
    // client from a main window that is Nothing.
    if (ctx->options.mainWindow)
      members.push_back({"MainWindow", 7, [m](const Args&) { return window(m->MainWindow()); }});
    return members;
  });
}

Variant projects(std::shared_ptr<ide::VBProjects> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBProjects>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE, [m, ctx](const Args& a) { return project(m->Item(a.at(0).toInt32()), ctx); }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
        // The IDE, a program of the code page, takes a file name as the system's text.
        {"AddFromFile", 2,
         [m, ctx](const Args& a) { return project(m->AddFromFile(core::pathFromText(a.at(0).toString())), ctx); }},
        {"Remove", 3,
         [m](const Args& a) {
           m->Remove(required<ide::VBProject>(a.at(0)));
           return Variant();
         }},
    };
  });
}

Variant project(std::shared_ptr<ide::VBProject> model, ContextPtr ctx) {
  // In VBA the type and file name do not come from the model: each project reports the host type
  // and the path of the document from the options.
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBProject>& m) {
    std::vector<Member> members{
        {"Name", 1, [m](const Args&) { return text(m->Name()); }},
        {"Type", 2, [m, ctx](const Args&) { return Variant(inVba(*ctx) ? ide::kProjectHost : m->Type()); }},
        {"FileName", 3,
         [m, ctx](const Args&) { return text(inVba(*ctx) ? ctx->options.documentPath : m->FileName()); }},
        {"IsDirty", 4, [m](const Args&) { return Variant(m->IsDirty()); }},
        {"VBComponents", 5, [m, ctx](const Args&) { return components(m->VBComponents(), ctx); }},
        {"SaveAs", 6,
         [m, ctx](const Args& a) {
           if (inVba(*ctx)) noSaveAs();
           // The paths are compared as exact text, so even another spelling of the same file
           // raises error 5. Only a match leads on to the model's Save.
           if (a.at(0).toString() != m->FileName())
             throw core::RuntimeError(5, "The stand-in IDE saves a project only in place");
           m->Save();
           return Variant();
         }},
    };
    // Only the VBA editor's projects have Protection; a locked one (the
    // model's) raises for VBComponents as the editor does.
    if (inVba(*ctx)) members.push_back({"Protection", 7, [m](const Args&) { return Variant(m->Protection()); }});
    return members;
  });
}

Variant components(std::shared_ptr<ide::VBComponents> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBComponents>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE,
         [m, ctx](const Args& a) {
           // The kind of the argument decides, not its content: the string "2" looks for a
           // component of that name, while the number 2 is an index.
           return component(isName(a.at(0)) ? m->Item(a.at(0).toString()) : m->Item(a.at(0).toInt32()), ctx);
         }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
        {"Add", 2, [m, ctx](const Args& a) { return component(m->Add(a.at(0).toInt32()), ctx); }},
        {"Parent", 3, [m, ctx](const Args&) { return project(m->Parent(), ctx); }},
    };
  });
}

Variant component(std::shared_ptr<ide::VBComponent> model, ContextPtr ctx) {
  // Name has DISPID_VALUE and so is the default property: a client that reads the component as a
  // plain value gets its name.
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBComponent>& m) {
    return std::vector<Member>{
        {"Name", DISPID_VALUE, [m](const Args&) { return text(m->Name()); },
         [m](const Args&, const Variant& v) { m->Name(v.toString()); }},
        {"Type", 1, [m, ctx](const Args&) { return Variant(typeIn(*ctx, *m)); }},
        {"IsDirty", 2, [m](const Args&) { return Variant(m->IsDirty()); }},
        {"FileNames", 3,
         [m, ctx](const Args& a) {
           // The VBA editor's component has no list of files: its code lives in the document.
           if (inVba(*ctx)) throw core::RuntimeError(438, "Object doesn't support this property or method");
           // The model has one file per component, so 1 is the only valid index, and 0 or 2 raises
           // error 9.
           if (a.at(0).toInt32() != 1) throw core::RuntimeError(9, "Subscript out of range");
           return text(m->FileName());
         }},
        {"CodeModule", 4, [m, ctx](const Args&) { return codeModule(m->CodeModule(), ctx); }},
        {"Designer", 5,
         [m, ctx](const Args&) {
           // The same member leads to two object shapes: VB6 gives a designer with VBControls, VBA
           // a user form with Controls.
           if (!inVba(*ctx)) return designer(m->Designer());
           // The VBA editor gives Nothing for a component without a designer.
           if (typeIn(*ctx, *m) != ide::kUserForm) return Variant(static_cast<IDispatch*>(nullptr));
           return userForm(m->Designer(), ctx);
         }},
        {"DesignerWindow", 6, [m](const Args&) { return window(m->DesignerWindow()); }},
        {"Activate", 7,
         [m](const Args&) {
           m->Activate();
           return Variant();
         }},
        {"SaveAs", 8,
         [m, ctx](const Args& a) {
           // The host is tested before the argument is read, so in VBA the call is refused
           // whatever the path. Export below has no such test and works in both hosts.
           if (inVba(*ctx)) noSaveAs();
           m->SaveAs(core::pathFromText(a.at(0).toString()));
           return Variant();
         }},
        {"Collection", 9, [m, ctx](const Args&) { return components(m->Collection(), ctx); }},
        {"Export", 10,
         [m](const Args& a) {
           m->Export(core::pathFromText(a.at(0).toString()));
           return Variant();
         }},
    };
  });
}

Variant codeModule(std::shared_ptr<ide::CodeModule> model, ContextPtr ctx) {
  // The option can put a wrapper in front of the model, for instance to watch or alter calls. It
  // runs on each access, whether through a component or a code pane, and is not called for a
  // missing module.
  if (model && ctx->options.codeModule) model = ctx->options.codeModule(std::move(model));
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::CodeModule>& m) {
    return std::vector<Member>{
        {"Name", DISPID_VALUE, [m](const Args&) { return text(m->Name()); }},
        {"Parent", 1, [m, ctx](const Args&) { return component(m->Parent(), ctx); }},
        {"CountOfLines", 2, [m](const Args&) { return Variant(m->CountOfLines()); }},
        {"Lines", 3, [m](const Args& a) { return text(m->Lines(a.at(0).toInt32(), a.at(1).toInt32())); }},
        {"DeleteLines", 4,
         [m](const Args& a) {
           m->DeleteLines(a.at(0).toInt32(), a.size() > 1 ? a[1].toInt32() : 1);
           return Variant();
         }},
        {"InsertLines", 5,
         [m](const Args& a) {
           m->InsertLines(a.at(0).toInt32(), a.at(1).toString());
           return Variant();
         }},
        {"ReplaceLine", 6,
         [m](const Args& a) {
           m->ReplaceLine(a.at(0).toInt32(), a.at(1).toString());
           return Variant();
         }},
        {"CodePane", 7, [m, ctx](const Args&) { return codePane(m->CodePane(), ctx); }},
    };
  });
}

Variant codePane(std::shared_ptr<ide::CodePane> model, ContextPtr ctx) {
  // The way back to the module goes through codeModule again, so the wrapper from the options
  // applies on this path as well.
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::CodePane>& m) {
    return std::vector<Member>{
        {"CodeModule", 1, [m, ctx](const Args&) { return codeModule(m->CodeModule(), ctx); }},
        {"Show", 2,
         [m](const Args&) {
           m->Show();
           return Variant();
         }},
    };
  });
}

Variant window(std::shared_ptr<ide::Window> model) {
  // A window has the same members in both hosts, so it takes no context.
  return standIn(std::move(model), [](const std::shared_ptr<ide::Window>& m) {
    return std::vector<Member>{
        {"Caption", DISPID_VALUE, [m](const Args&) { return text(m->Caption()); }},
        {"Visible", 1, [m](const Args&) { return Variant(m->Visible()); }},
        {"SetFocus", 2,
         [m](const Args&) {
           m->SetFocus();
           return Variant();
         }},
        {"Close", 3,
         [m](const Args&) {
           m->Close();
           return Variant();
         }},
        {"hWnd", 4, [m](const Args&) { return Variant(m->hWnd()); }},
    };
  });
}

Variant designer(std::shared_ptr<ide::Designer> model) {
  // The VB6 form of a designer. Its controls count from 1 and describe themselves through a
  // Properties collection, unlike those of a user form.
  return standIn(std::move(model), [](const std::shared_ptr<ide::Designer>& m) {
    return std::vector<Member>{{"VBControls", 1, [m](const Args&) { return controls(m->VBControls()); }}};
  });
}

Variant userFormControl(std::shared_ptr<ide::VBControl> model, ContextPtr ctx) {
  // Read once, before the model is moved away below. The object goes on reporting this name even
  // if the control is renamed in the model later.
  const std::string name = model->Properties()->Item("Name")->Value();
  // The extras set the type name the object reports and a second interface it answers beside
  // IDispatch, as a real forms control would.
  StandInObject::Extras extras{.typeName = model->ClassName(), .otherIid = kCommonControlIid};
  // For the controls named in the option the second interface is taken away again, so a client can
  // reach them through IDispatch alone.
  if (ctx->options.dispatchOnlyControls.contains(name)) extras.otherIid.reset();
  return standIn(
      std::move(model),
      [name](const std::shared_ptr<ide::VBControl>& m) {
        return std::vector<Member>{
            {"Name", DISPID_VALUE, [name](const Args&) { return text(name); }},
            {"HelpContextID", 1,
             [m](const Args&) {
               const auto props = m->Properties();
               // Looks through the properties, which count from 1, so that a control without a
               // help context reads as 0. The model holds values as text: "1200" becomes the
               // number 1200.
               for (int32_t i = 1; i <= props->Count(); ++i)
                 if (props->Item(i)->Name() == "HelpContextID")
                   return Variant(static_cast<int32_t>(std::stol(props->Item(i)->Value())));
               return Variant(int32_t{0});
             }},
        };
      },
      std::move(extras));
}

// A UserForm's Controls: Item counts from 0, as the forms library's does.
Variant userFormControls(std::shared_ptr<ide::VBControls> model, ContextPtr ctx) {
  // The model counts from 1, so the index is raised by one on the way in: Item(0) reaches the
  // model's first control, and with Count 3 the last valid index is 2.
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::VBControls>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE,
         [m, ctx](const Args& a) { return userFormControl(m->Item(a.at(0).toInt32() + 1), ctx); }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
    };
  });
}

Variant userForm(std::shared_ptr<ide::Designer> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::Designer>& m) {
    return std::vector<Member>{
        {"Controls", 1, [m, ctx](const Args&) { return userFormControls(m->VBControls(), ctx); }}};
  });
}

Variant controls(std::shared_ptr<ide::VBControls> model) {
  // The index goes to the model unchanged, so this collection counts from 1 where a user form's
  // Controls count from 0.
  return standIn(std::move(model), [](const std::shared_ptr<ide::VBControls>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE, [m](const Args& a) { return control(m->Item(a.at(0).toInt32())); }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
    };
  });
}

Variant control(std::shared_ptr<ide::VBControl> model) {
  return standIn(std::move(model), [](const std::shared_ptr<ide::VBControl>& m) {
    return std::vector<Member>{
        {"ClassName", 1, [m](const Args&) { return text(m->ClassName()); }},
        {"ProgID", 3, [m](const Args&) { return text(m->ProgId()); }},
        {"Properties", 2, [m](const Args&) { return properties(m->Properties()); }},
    };
  });
}

Variant properties(std::shared_ptr<ide::Properties> model) {
  return standIn(std::move(model), [](const std::shared_ptr<ide::Properties>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE,
         [m](const Args& a) {
           // Both forms of Item are needed: by name for a known property, by number for a client
           // that walks the collection up to Count.
           return property(isName(a.at(0)) ? m->Item(a.at(0).toString()) : m->Item(a.at(0).toInt32()));
         }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
    };
  });
}

Variant property(std::shared_ptr<ide::Property> model) {
  // Value is the default property and is text for every property, so a client has to convert
  // numbers itself.
  return standIn(std::move(model), [](const std::shared_ptr<ide::Property>& m) {
    return std::vector<Member>{
        {"Value", DISPID_VALUE, [m](const Args&) { return text(m->Value()); }},
        {"Name", 1, [m](const Args&) { return text(m->Name()); }},
    };
  });
}

Variant commandBars(std::shared_ptr<ide::CommandBars> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::CommandBars>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE,
         [m, ctx](const Args& a) {
           // A number goes straight to the model, and only the lookup by name needs the test
           // below.
           if (!isName(a.at(0))) return commandBar(m->Item(a.at(0).toInt32()), ctx);
           // The command bars raise for a name they do not have, as Office's do.
           auto bar = m->Item(a.at(0).toString());
           // The model answers an unknown name with a null pointer, which is turned into error 5
           // before it could be wrapped as an object.
           if (!bar) throw core::RuntimeError(5, "Invalid procedure call or argument");
           return commandBar(std::move(bar), ctx);
         }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
        {"Add", 2, [m, ctx](const Args& a) { return commandBar(m->Add(a.at(0).toString()), ctx); }},
    };
  });
}

Variant commandBar(std::shared_ptr<ide::CommandBar> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::CommandBar>& m) {
    // Translates one bar only. With the option set to "Complementos", the Add-Ins bar keeps Name
    // "Add-Ins" and gets NameLocal "Complementos", while every other bar shows the same text in
    // both. A bar reached through a control's Parent has no context and stays untranslated.
    const bool localised = ctx && !ctx->options.addInsNameLocal.empty() && m->Name() == "Add-Ins";
    const std::string local = localised ? ctx->options.addInsNameLocal : m->Name();
    return std::vector<Member>{
        {"Name", 1, [m](const Args&) { return text(m->Name()); }},
        {"NameLocal", 4, [local](const Args&) { return text(local); }},
        {"Controls", 2, [m](const Args&) { return barControls(m->Controls()); }},
        {"Delete", 3,
         [m](const Args&) {
           m->Delete();
           return Variant();
         }},
    };
  });
}

Variant barControls(std::shared_ptr<ide::CommandBarControls> model) {
  // The controls need no context, so none is passed on from here. Add without arguments creates a
  // control of type 1.
  return standIn(std::move(model), [](const std::shared_ptr<ide::CommandBarControls>& m) {
    return std::vector<Member>{
        {"Item", DISPID_VALUE, [m](const Args& a) { return standInControl(m->Item(a.at(0).toInt32())); }},
        {"Count", 1, [m](const Args&) { return Variant(m->Count()); }},
        // Add(Type, Id, Parameter, Before, Temporary): only Type is looked at.
        {"Add", 2, [m](const Args& a) { return standInControl(m->Add(a.empty() ? 1 : a[0].toInt32())); }},
    };
  });
}

Variant events(std::shared_ptr<ide::Events> model, ContextPtr ctx) {
  return standIn(std::move(model), [ctx](const std::shared_ptr<ide::Events>& m) {
    return std::vector<Member>{
        {"CommandBarEvents", 1,
         [m, ctx](const Args& a) {
           // Events belong to one control, so the argument must resolve to a control's model, and
           // anything else raises error 13.
           auto source = m->CommandBarEvents(required<ide::CommandBarControl>(a.at(0)));
           // The new object starts with one reference and the Variant takes its own. Releasing the
           // first leaves the Variant as sole owner, so the source goes away with the client's
           // last reference.
           auto* object = new StandInCommandBarEvents(std::move(source), ctx->options.eventPoints);
           Variant value(static_cast<IDispatch*>(object));
           object->Release();
           return value;
         }},
    };
  });
}

}  // namespace

// Kept outside the unnamed namespace because the event source calls it too, to build the control
// argument of a Click.
Variant standInControl(std::shared_ptr<ide::CommandBarControl> model) {
  return standIn(std::move(model), [](const std::shared_ptr<ide::CommandBarControl>& m) {
    return std::vector<Member>{
        {"Caption", 1, [m](const Args&) { return text(m->Caption()); },
         [m](const Args&, const Variant& v) { m->Caption(v.toString()); }},
        {"Delete", 2,
         [m](const Args&) {
           m->Delete();
           return Variant();
         }},
        {"Execute", 3,
         [m](const Args&) {
           m->Execute();
           return Variant();
         }},
        {"Parent", 4, [m](const Args&) { return commandBar(m->Parent()); }},
        {"Tag", 5, [m](const Args&) { return text(m->Tag()); },
         [m](const Args&, const Variant& v) { m->Tag(v.toString()); }},
    };
  });
}

com::ComPtr<IDispatch> standInVBE(std::shared_ptr<ide::VBE> model, StandInOptions options) {
  // The options are moved into one constant context that all objects of this IDE share. Two calls
  // give two independent IDEs, which may play different hosts.
  auto ctx = std::make_shared<const Context>(Context{std::move(options)});
  return vbe(std::move(model), std::move(ctx)).toDispatch();
}

}  // namespace kelmora::wine
