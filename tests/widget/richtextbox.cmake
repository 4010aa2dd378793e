dd_add_widget_test(widget_richtextbox
    SOURCES richtextbox_test.cpp
    LIBS dd_richtextbox Qt6::PrintSupport)
